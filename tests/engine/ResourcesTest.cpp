/*
 * Loads JSON by resource path, reads typed fields out of it and runs load hooks. The fixture
 * points Resources at a temporary folder and registers a sink that collects error lines, so a test
 * can check both the returned optional and what was logged. One table covers the field readers by
 * turning each result into text. The hook tests use neither folder nor sink, but reset the shared
 * hook list before and after each test.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/LoadHooks.h"

namespace engine {
namespace {

struct CapturingSink : LogSink {
    std::vector<std::string> errors;
    void Write(LogSeverity severity, std::string_view text) override {
        // Lines of other severities are dropped, so the tests can count errors exactly. The text
        // is copied because a string_view does not own its characters.
        if (severity == LogSeverity::Error)
            errors.emplace_back(text);
    }
};

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep the folders apart when several tests run at once
        // in separate processes.
        dir_ = std::filesystem::temp_directory_path() /
               ("engine-resources-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        root_ = dir_ / "Resources";
        // Creates dir_ and root_ in one call. The name of a parameterized test contains a slash,
        // which adds one more level to create.
        std::filesystem::create_directories(root_);
        Resources::SetRoot(root_);
        Log::SetStderrEnabled(false);
        Log::AddSink(&sink_);
    }

    void TearDown() override {
        // The sink is a member of the fixture, so it has to be unregistered before the fixture is
        // destroyed, or the log would keep a dangling pointer.
        Log::RemoveSink(&sink_);
        Log::SetStderrEnabled(true);
        Resources::SetRoot({});
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a test loads the file.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dir_;
    std::filesystem::path root_;
    CapturingSink sink_;
};

TEST_F(ResourcesTest, LoadsJsonByResourcePath) {
    Write("Custom Debug Log/Custom Debug Settings.json", R"({"enabled": true, "level": 2})");
    std::optional<nlohmann::json> json =
        Resources::LoadJson("Custom Debug Log/Custom Debug Settings");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(*json, nlohmann::json::parse(R"({"enabled": true, "level": 2})"));
    EXPECT_TRUE(sink_.errors.empty());
}

TEST_F(ResourcesTest, MissingFileIsSilent) {
    EXPECT_FALSE(Resources::LoadJson("Nowhere/Nothing").has_value());
    EXPECT_TRUE(sink_.errors.empty());
}

TEST_F(ResourcesTest, MalformedJsonIsOneErrorNamingFileAndPlace) {
    std::filesystem::path file = Write("Broken.json", "{\n  \"a\": 1,\n}\n");
    EXPECT_FALSE(Resources::LoadJson("Broken").has_value());
    ASSERT_EQ(sink_.errors.size(), 1u);
    const std::string& line = sink_.errors[0];
    EXPECT_TRUE(line.starts_with(file.string() + ": not valid JSON: ")) << line;
    EXPECT_NE(line.find("line 3"), std::string::npos) << line;
    EXPECT_EQ(line.find("json.exception"), std::string::npos) << line;
}

TEST_F(ResourcesTest, UnreadableFileIsReported) {
    // A folder bearing the resource's file name exists but cannot be read as JSON. It must be
    // reported, unlike a missing file, which stays silent.
    std::filesystem::create_directories(root_ / "Folder.json");
    EXPECT_FALSE(Resources::LoadJson("Folder").has_value());
    ASSERT_EQ(sink_.errors.size(), 1u);
    EXPECT_NE(sink_.errors[0].find((root_ / "Folder.json").string()), std::string::npos);
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    // The target outside the root really exists, so a load that followed the path would return a
    // value. The one error expected for each path also tells a refusal from a missing file, which
    // logs nothing.
    std::ofstream(dir_ / "outside.json") << "{}";
    Write("inner/x.json", "{}");
    // The length 8 keeps the NUL inside the string. Cut at the NUL, the path would be "inner/x",
    // which exists and would load.
    const std::vector<std::string> refused = {"../outside", "inner/../../outside",
                                              (dir_ / "outside").string(),
                                              std::string("inner/x\0", 8), ""};
    for (const std::string& path : refused) {
        sink_.errors.clear();
        EXPECT_FALSE(Resources::LoadJson(path).has_value()) << path;
        EXPECT_EQ(sink_.errors.size(), 1u) << path;
    }
}

// Each reader's result as text, so one table can hold every type.
using FieldReader = std::function<std::optional<std::string>(const nlohmann::json&)>;

// A string is returned as it is, since dump() would put quotes around it. Other types go through
// JSON, so false becomes "false" and the float 3 becomes "3.0".
template <typename T>
std::optional<std::string> AsText(const std::optional<T>& value) {
    if (!value)
        return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        return *value;
    } else {
        return nlohmann::json(*value).dump();
    }
}

const FieldReader kBool = [](const nlohmann::json& j) {
    return AsText(ReadBool(j, "f", "s.json"));
};
const FieldReader kInt = [](const nlohmann::json& j) { return AsText(ReadInt(j, "f", "s.json")); };
const FieldReader kFloat = [](const nlohmann::json& j) {
    return AsText(ReadFloat(j, "f", "s.json"));
};
const FieldReader kString = [](const nlohmann::json& j) {
    return AsText(ReadString(j, "f", "s.json"));
};

// A case holds either a value or an error. When value is set, error stays empty and is not looked
// at.
struct FieldCase {
    std::string name;
    std::string json;
    FieldReader read;
    std::optional<std::string> value;  // nullopt: the read fails with `error`
    std::string error;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourcesJsonFieldsTest : public ResourcesTest,
                                public testing::WithParamInterface<FieldCase> {};

TEST_P(ResourcesJsonFieldsTest, ReadsTheTypeOrNamesFileFieldAndExpectedType) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(c.read(nlohmann::json::parse(c.json)), c.value);
    std::vector<std::string> expectedErrors;
    if (!c.value)
        expectedErrors.push_back(c.error);
    // Comparing the whole list checks number and wording together: a good read must log nothing, a
    // failed one exactly this line.
    EXPECT_EQ(sink_.errors, expectedErrors);
}

// The rows mark the edges of each reader. -2147483648 is the lowest int and passes, while
// 2147483648 is one past the highest and fails. A whole number is accepted as a float, but 1 is no
// bool and 1.5 is no integer. The error quotes a number or string, names just the type for null
// and objects, and has its own wording for a missing field.
INSTANTIATE_TEST_SUITE_P(
    Fields, ResourcesJsonFieldsTest,
    testing::Values(
        FieldCase{"Bool", R"({"f": false})", kBool, "false", ""},
        FieldCase{"BoolFromInt", R"({"f": 1})", kBool, std::nullopt,
                  R"(s.json: field "f": expected bool, got integer 1)"},
        FieldCase{"Int", R"({"f": -2147483648})", kInt, "-2147483648", ""},
        FieldCase{"IntTooBig", R"({"f": 2147483648})", kInt, std::nullopt,
                  R"(s.json: field "f": expected 32-bit integer, got integer 2147483648)"},
        FieldCase{"IntFromFraction", R"({"f": 1.5})", kInt, std::nullopt,
                  R"(s.json: field "f": expected 32-bit integer, got number 1.5)"},
        FieldCase{"FloatFromInt", R"({"f": 3})", kFloat, "3.0", ""},
        FieldCase{"Float", R"({"f": 0.25})", kFloat, "0.25", ""},
        FieldCase{"FloatFromString", R"({"f": "0.25"})", kFloat, std::nullopt,
                  R"(s.json: field "f": expected number, got string "0.25")"},
        FieldCase{"String", R"({"f": "Probe"})", kString, "Probe", ""},
        FieldCase{"StringFromNull", R"({"f": null})", kString, std::nullopt,
                  R"(s.json: field "f": expected string, got null)"},
        FieldCase{"StringFromObject", R"({"f": {"a": 1}})", kString, std::nullopt,
                  R"(s.json: field "f": expected string, got object)"},
        FieldCase{"Missing", R"({"g": 1})", kInt, std::nullopt,
                  R"(s.json: field "f": expected 32-bit integer: missing)"},
        FieldCase{"SettingsNotAnObject", "[1, 2]", kBool, std::nullopt,
                  R"(s.json: field "f": expected bool: missing (top level is array, not object))"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// The hooks are kept in static state and capture this. One left behind would run in a later test
// against a destroyed fixture, hence the reset on both sides.
class ResourcesLoadHooksTest : public testing::Test {
protected:
    void SetUp() override { LoadHooks::ResetForTests(); }
    void TearDown() override { LoadHooks::ResetForTests(); }
    std::string ran_;
};

TEST_F(ResourcesLoadHooksTest, EachHookRunsOnceInOrderOfRegistration) {
    LoadHooks::Add([this] { ran_ += 'a'; });
    LoadHooks::Add([this] {
        ran_ += 'b';
        // Added while RunAll is working through the list, this hook still runs in the same pass,
        // after b. RunAll therefore has to cope with a list that grows under it.
        LoadHooks::Add([this] { ran_ += 'c'; });
    });
    LoadHooks::RunAll();
    EXPECT_EQ(ran_, "abc");

    LoadHooks::RunAll();
    EXPECT_EQ(ran_, "abc");

    // A hook added after a pass waits for the next RunAll, which runs it alone: a, b and c do not
    // run again.
    LoadHooks::Add([this] { ran_ += 'd'; });
    LoadHooks::RunAll();
    EXPECT_EQ(ran_, "abcd");
}

TEST_F(ResourcesLoadHooksTest, ResetForgetsPendingHooks) {
    LoadHooks::Add([this] { ran_ += 'a'; });
    LoadHooks::ResetForTests();
    LoadHooks::RunAll();
    EXPECT_EQ(ran_, "");
}

}  // namespace
}  // namespace engine
