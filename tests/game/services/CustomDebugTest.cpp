/*
 * Checks the debug log by comparing complete captured lines, severity and text together, and
 * checks its colour and font tags on their own. A fixture test gets its own temporary resources
 * folder and a sink in the engine log, writes settings there, runs the load hook, then calls a log
 * operation and looks at the sink. The resources root, load hooks, stderr switch and sinks are
 * shared by the whole process, so tear-down has to undo what set-up changed. Settings must be on
 * disk before the hook runs, since a missing or unreadable file is reported during that load.
 */
#include "game/services/CustomDebug.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/CustomDebugColorize.h"
#include "game/services/CustomDebugFontFormat.h"

namespace Custom_Debug_Log::Scripts {
namespace {

using engine::LogSeverity;
using Line = std::pair<LogSeverity, std::string>;
using LogOperation = void (*)(const std::string&);

constexpr const char* kNotFound =
    "Custom Debug Log Settings Not Found. Please Ensure That, The Resource Path Is Correct";

struct CapturingSink : engine::LogSink {
    std::vector<Line> lines;
    void Write(LogSeverity severity, std::string_view text) override {
        // The text arrives as a view, so it is copied into an owned string that stays valid after
        // the logging call returns.
        lines.emplace_back(severity, std::string(text));
    }
};

// Loads the settings the way start-up does: through the run-once-at-load hook.
void RunLoadHook() {
    // The order matters: the hook is registered afresh after the reset and before RunAll, so a
    // test can load again without relying on what an earlier one registered.
    engine::LoadHooks::ResetForTests();
    CustomDebug::RegisterLoadHook();
    engine::LoadHooks::RunAll();
}

// A resources folder of its own per test, with the log captured instead of printed.
class CustomDebugTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have slashes in both names, as in "Lines/CustomDebugDecorationTest".
        // They become dashes so that the result is one folder name, and the process id keeps test
        // runs that overlap apart.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("quellmoor-debug-" + name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        engine::Resources::SetRoot(dir_);
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(&sink_);
    }

    void TearDown() override {
        engine::LoadHooks::ResetForTests();
        // The sink is a member of the fixture, which gtest destroys after each test, so the log
        // must let go of its pointer here.
        engine::Log::RemoveSink(&sink_);
        engine::Log::SetStderrEnabled(true);
        engine::Resources::SetRoot({});
        std::filesystem::remove_all(dir_);
    }

    void WriteSettings(const std::string& text) {
        const std::filesystem::path file = dir_ / "Custom Debug Log" / "Custom Debug Settings.json";
        // An ofstream creates a file but not its folders. The stream below is a temporary, so the
        // file is flushed and closed by the end of that statement, before a load reads it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Loads the given settings text and forgets what loading logged.
    void LoadWith(const std::string& text) {
        WriteSettings(text);
        RunLoadHook();
        sink_.lines.clear();
    }

    std::filesystem::path dir_;
    CapturingSink sink_;
};

// Shared by the tests that expect the same result from every operation; the name is there to show
// in a failure which one broke the rule.
const std::vector<std::pair<const char*, LogOperation>> kOperations = {
    {"Log", &CustomDebug::Log},
    {"LogWarning", &CustomDebug::LogWarning},
    {"LogError", &CustomDebug::LogError},
};

// ---- decorated lines -----------------------------------------------------------------------

struct DecoratedCase {
    // Becomes the last part of the test's name, so it must be unique within the table and use only
    // letters, digits and underscores.
    const char* name;
    LogOperation operation;
    std::string message;
    Line expected;
};

// gtest finds this overload by argument type. Without it, a failure would print the struct as raw
// bytes.
void PrintTo(const DecoratedCase& c, std::ostream* os) {
    *os << c.name;
}

class CustomDebugDecorationTest : public CustomDebugTest,
                                  public testing::WithParamInterface<DecoratedCase> {};

TEST_P(CustomDebugDecorationTest, WritesTheDecoratedMessageAtItsSeverity) {
    LoadWith(R"({"showLog": true})");
    GetParam().operation(GetParam().message);
    // Comparing the whole vector also fails on a second, unexpected line.
    EXPECT_EQ(sink_.lines, std::vector<Line>{GetParam().expected});
}

// LogWarning is expected at Info severity, like Log, so only the colour tells the two apart;
// LogError alone changes severity and adds italics. An empty message still produces a line, with
// nothing between the tags.
INSTANTIATE_TEST_SUITE_P(
    Lines, CustomDebugDecorationTest,
    testing::Values(DecoratedCase{"Log",
                                  &CustomDebug::Log,
                                  "Arrow hit",
                                  {LogSeverity::Info, "<b><color=#00FF00>Arrow hit</color></b>"}},
                    DecoratedCase{"LogEmpty",
                                  &CustomDebug::Log,
                                  "",
                                  {LogSeverity::Info, "<b><color=#00FF00></color></b>"}},
                    DecoratedCase{"LogWarning",
                                  &CustomDebug::LogWarning,
                                  "Arrow hit",
                                  {LogSeverity::Info, "<b><color=#FFEB04>Arrow hit</color></b>"}},
                    DecoratedCase{"LogWarningEmpty",
                                  &CustomDebug::LogWarning,
                                  "",
                                  {LogSeverity::Info, "<b><color=#FFEB04></color></b>"}},
                    DecoratedCase{
                        "LogError",
                        &CustomDebug::LogError,
                        "Arrow hit",
                        {LogSeverity::Error, "<i><b><color=#FF0000>Arrow hit</color></b></i>"}},
                    DecoratedCase{"LogErrorEmpty",
                                  &CustomDebug::LogError,
                                  "",
                                  {LogSeverity::Error, "<i><b><color=#FF0000></color></b></i>"}}),
    [](const testing::TestParamInfo<DecoratedCase>& info) { return info.param.name; });

// ---- the settings switch and the missing settings ------------------------------------------

TEST_F(CustomDebugTest, ShowLogFalseSilencesEveryOperation) {
    LoadWith(R"({"showLog": false})");
    for (const auto& [name, operation] : kOperations) {
        operation("Arrow hit");
        // The sink is not cleared between operations, because with the switch off it has to stay
        // empty throughout.
        EXPECT_TRUE(sink_.lines.empty()) << name;
    }
}

TEST_F(CustomDebugTest, MissingSettingsAreReportedAtLoadAndInPlaceOfEveryMessage) {
    // No settings were written, so the load itself must log the error, exactly once.
    RunLoadHook();
    EXPECT_EQ(sink_.lines, (std::vector<Line>{{LogSeverity::Error, kNotFound}}));

    for (const auto& [name, operation] : kOperations) {
        // Drops the line from the load or the previous operation; otherwise the comparison below
        // would see two lines. The message itself must not appear, only the error in its place.
        sink_.lines.clear();
        operation("Arrow hit");
        EXPECT_EQ(sink_.lines, (std::vector<Line>{{LogSeverity::Error, kNotFound}})) << name;
    }
}

TEST_F(CustomDebugTest, ShippedSettingsLoadAndTurnTheLogOn) {
    // Replaces the temporary root from set-up with the real assets, whose path the build must
    // supply as a macro. The sink is not cleared after loading, so the test also requires that the
    // load logs nothing.
    engine::Resources::SetRoot(std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "Resources");
    RunLoadHook();
    CustomDebug::Log("ready");
    EXPECT_EQ(sink_.lines,
              (std::vector<Line>{{LogSeverity::Info, "<b><color=#00FF00>ready</color></b>"}}));
}

struct UnreadableCase {
    const char* name;
    const char* settingsText;
    const char* mentioned;  // what the engine's error line must name besides the file
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class CustomDebugUnreadableTest : public CustomDebugTest,
                                  public testing::WithParamInterface<UnreadableCase> {};

TEST_P(CustomDebugUnreadableTest, CountsAsMissingAfterOneLineAboutTheFile) {
    // LoadWith would not do here, as it throws away the load's lines, which are what this test
    // examines.
    WriteSettings(GetParam().settingsText);
    RunLoadHook();
    ASSERT_EQ(sink_.lines.size(), 2u);
    const auto& [severity, problem] = sink_.lines[0];
    EXPECT_EQ(severity, LogSeverity::Error);
    EXPECT_NE(problem.find("Custom Debug Settings.json"), std::string::npos) << problem;
    EXPECT_NE(problem.find(GetParam().mentioned), std::string::npos) << problem;
    EXPECT_EQ(sink_.lines[1], (Line{LogSeverity::Error, kNotFound}));

    sink_.lines.clear();
    CustomDebug::Log("Arrow hit");
    EXPECT_EQ(sink_.lines, (std::vector<Line>{{LogSeverity::Error, kNotFound}}));
}

// The cases are a text cut off in the middle of a value, a number where a boolean belongs (1 is
// not taken as true), and an object without the field, for which no default steps in.
INSTANTIATE_TEST_SUITE_P(
    Settings, CustomDebugUnreadableTest,
    testing::Values(UnreadableCase{"NotJson", R"({"showLog": tr)", "not valid JSON"},
                    UnreadableCase{"WrongType", R"({"showLog": 1})", "\"showLog\""},
                    UnreadableCase{"FieldMissing", R"({"show": true})", "\"showLog\""}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

// ---- colour and font tags ------------------------------------------------------------------

struct ColorCase {
    const char* name;
    // Building the table takes only the address; the colour object is first read in the test body.
    const CustomDebugColorize* color;
    const char* hex;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class CustomDebugColorizeTest : public testing::TestWithParam<ColorCase> {};

TEST_P(CustomDebugColorizeTest, WrapsTextInItsColourTag) {
    // The text stands on the left of the operator: "m" % Red gives "<color=#FF0000>m</color>".
    EXPECT_EQ(std::string("m") % *GetParam().color,
              std::string("<color=") + GetParam().hex + ">m</color>");
}

// The hex values are compared as text, so upper case matters. Green, Yellow and Red are the
// colours expected in the decorated log lines above.
INSTANTIATE_TEST_SUITE_P(
    Instances, CustomDebugColorizeTest,
    testing::Values(ColorCase{"Red", &CustomDebugColorize::Red, "#FF0000"},
                    ColorCase{"Yellow", &CustomDebugColorize::Yellow, "#FFEB04"},
                    ColorCase{"Green", &CustomDebugColorize::Green, "#00FF00"},
                    ColorCase{"Blue", &CustomDebugColorize::Blue, "#0000FF"},
                    ColorCase{"Cyan", &CustomDebugColorize::Cyan, "#00FFFF"},
                    ColorCase{"Magenta", &CustomDebugColorize::Magenta, "#FF00FF"},
                    ColorCase{"Orange", &CustomDebugColorize::Orange, "#FFA500"},
                    ColorCase{"Olive", &CustomDebugColorize::Olive, "#808000"},
                    ColorCase{"Purple", &CustomDebugColorize::Purple, "#800080"},
                    ColorCase{"DarkRed", &CustomDebugColorize::DarkRed, "#8B0000"},
                    ColorCase{"DarkGreen", &CustomDebugColorize::DarkGreen, "#006400"},
                    ColorCase{"DarkOrange", &CustomDebugColorize::DarkOrange, "#FF8C00"},
                    ColorCase{"Gold", &CustomDebugColorize::Gold, "#FFD700"}),
    [](const testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

TEST(CustomDebugFontFormatTest, WrapsTextInItsFontTag) {
    EXPECT_EQ(std::string("m") % CustomDebugFontFormat::Bold, "<b>m</b>");
    EXPECT_EQ(std::string("m") % CustomDebugFontFormat::Italic, "<i>m</i>");
}

}  // namespace
}  // namespace Custom_Debug_Log::Scripts
