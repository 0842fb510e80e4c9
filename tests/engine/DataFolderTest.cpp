/*
 * Tests how a data folder is chosen and how files are written and read in it, using the real
 * environment and file system. The first part sets the environment variables for each case and
 * compares the resolved path and the source named for it. The second part gives each test a folder
 * of its own and, after a write, lists what is there, which shows any temporary left behind. Those
 * temporaries are named after the file being written, and a lock on one marks its write as still
 * running. Failures are checked through the error text, which must name the path.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kAppVar = "ENGINE_TEST_DATA_DIR";

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        // Copied into a string before Apply, since setenv may invalidate the pointer getenv
        // returned. If the variable was not set, old_ stays empty and the destructor unsets it
        // again.
        if (const char* old = std::getenv(name_.c_str()))
            old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        // nullopt removes the variable, while an empty string sets it to nothing; the cases below
        // use both.
        value ? setenv(name_.c_str(), value->c_str(), 1) : unsetenv(name_.c_str());
    }
    std::string name_;
    std::optional<std::string> old_;
};

// One row of the table: the inputs, then the expected path and source. nullopt means not given and
// "" means given but empty. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ResolveCase {
    std::string name;
    std::optional<std::string> flag;
    std::optional<std::string> appVar;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string path;
    std::string source;
};

// GoogleTest finds this through the type's namespace and shows the case's name instead of its raw
// bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolveDataFolderTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveDataFolderTest, TakesTheFirstUsableSource) {
    const ResolveCase& c = GetParam();
    // All three variables are set or cleared for every case, so the machine's own values cannot
    // decide the result.
    ScopedEnv appVar(kAppVar, c.appVar);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    DataFolderChoice choice = ResolveDataFolder(c.flag, kAppVar, "app");
    EXPECT_EQ(choice.path, std::filesystem::path(c.path));
    EXPECT_EQ(choice.source, c.source);
}

// Lower sources stay filled in where there are any, so a wrong order would show: with an empty
// flag, /e must win over /x and /h. The flag and the program's own variable name the folder
// itself, whereas /x becomes /x/app and /h becomes /h/.local/share/app.
INSTANTIATE_TEST_SUITE_P(
    Sources, ResolveDataFolderTest,
    testing::Values(ResolveCase{"Flag", "/f", "/e", "/x", "/h", "/f", "flag"},
                    ResolveCase{"EmptyFlagFallsThrough", "", "/e", "/x", "/h", "/e",
                                std::string("$") + kAppVar},
                    ResolveCase{"Xdg", std::nullopt, "", "/x", "/h", "/x/app", "$XDG_DATA_HOME"},
                    ResolveCase{"RelativeXdgIsIgnored", std::nullopt, std::nullopt, "rel", "/h",
                                "/h/.local/share/app", "$HOME"},
                    ResolveCase{"Home", std::nullopt, std::nullopt, std::nullopt, "/h",
                                "/h/.local/share/app", "$HOME"}),
    [](const testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("engine-data-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Names starting with a dot are included, which is how leftover temporaries are noticed. The
    // order is unspecified, so a caller expecting several names has to sort them.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path dir_;
};

TEST_F(DataFolderTest, EnsureFolderCreatesParentsAndAcceptsAnExistingFolder) {
    const std::filesystem::path folder = dir_ / "a" / "b" / "c";
    std::string reason;
    EXPECT_TRUE(EnsureFolder(folder, &reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(EnsureFolder(folder, &reason)) << reason;
}

TEST_F(DataFolderTest, EnsureFolderNamesTheFolderWhenAFileIsInTheWay) {
    std::ofstream(dir_ / "file") << "x";
    // The file stands in the way first as the folder itself, then as its parent.
    for (const std::filesystem::path& folder : {dir_ / "file", dir_ / "file" / "sub"}) {
        std::string reason;
        EXPECT_FALSE(EnsureFolder(folder, &reason)) << folder;
        EXPECT_TRUE(reason.starts_with(folder.string() + ": ")) << reason;
        // The 2 is for the colon and space, so some reason must follow them.
        EXPECT_GT(reason.size(), folder.string().size() + 2) << reason;
    }
}

TEST_F(DataFolderTest, WriteFileAtomicallyReplacesContentsAndLeavesNoTemporaryFile) {
    const std::filesystem::path file = dir_ / "save.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", &error)) << error;
    ASSERT_TRUE(WriteFileAtomically(file, "second", &error)) << error;

    EXPECT_EQ(ReadWholeFile(file, &error), "second");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
}

TEST_F(DataFolderTest, WriteFileAtomicallyFailureNamesTheFileAndCleansUp) {
    const std::filesystem::path inTheWay = dir_ / "folder";
    // A file cannot be renamed over a directory, so this write has to fail. The folder inside
    // shows that the target was not cleared to make room.
    std::filesystem::create_directories(inTheWay / "kept");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(inTheWay, "data", &error));
    EXPECT_TRUE(error.starts_with("cannot write " + inTheWay.string() + ": ")) << error;
    EXPECT_TRUE(std::filesystem::exists(inTheWay / "kept"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder"});

    const std::filesystem::path noFolder = dir_ / "missing" / "save.dat";
    EXPECT_FALSE(WriteFileAtomically(noFolder, "data", &error));
    EXPECT_NE(error.find(noFolder.string()), std::string::npos) << error;
}

// What a write killed between creating its temporary and renaming it leaves behind.
void LeaveTemporary(const std::filesystem::path& file) {
    std::ofstream(file) << "half written";
}

TEST_F(DataFolderTest, TemporariesThatInterruptedWritesLeftAreRemovedByTheNextWriteOfTheFile) {
    const std::string longName = std::string(251, 'n') + ".dat";  // as long as a name can be
    // The last name is cut to fit: a dot, 247 bytes of the file's name, another dot and six
    // characters make 255.
    const std::vector<std::string> stale = {".save.dat.Ab12Cd", ".save.dat.zzzzzz",
                                            "." + longName.substr(0, 247) + ".q1W2e3"};
    for (const std::string& name : stale) {
        LeaveTemporary(dir_ / name);
    }
    // Near misses that must survive: an ending that is too short, one with more after it, one with
    // a dash, a name without the leading dot, and temporaries of two other files.
    const std::vector<std::string> others = {".save.dat.bak",     ".save.dat.Ab12Cd.x",
                                             ".save.dat.Ab-2Cd",  "save.dat.Ab12Cd",
                                             ".other.dat.Ab12Cd", ".save.txt.Ab12Cd"};
    for (const std::string& other : others) {
        LeaveTemporary(dir_ / other);
    }
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(dir_ / "save.dat", "saved", &error)) << error;
    ASSERT_TRUE(WriteFileAtomically(dir_ / longName, "saved", &error)) << error;

    std::vector<std::string> expected = others;
    expected.push_back("save.dat");
    expected.push_back(longName);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
}

TEST_F(DataFolderTest, TemporaryOfAWriteInProgressIsLeftAlone) {
    const std::filesystem::path running = dir_ / ".save.dat.R4nn1g";
    LeaveTemporary(running);
    // flock belongs to the open file, not the process, so a lock taken here also blocks an attempt
    // made through another open in this same process.
    int fd = open(running.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // as the running write holds it
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(dir_ / "save.dat", "saved", &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(running));

    // Closing the only descriptor drops the lock, and the same file now counts as left behind.
    close(fd);
    ASSERT_TRUE(WriteFileAtomically(dir_ / "save.dat", "again", &error)) << error;
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
}

// The temporary's name must fit wherever the file's own name does (255 bytes here).
TEST_F(DataFolderTest, EveryNameThatFitsTheFolderCanBeWritten) {
    std::vector<std::string> names;
    // A temporary adds 8 bytes to the name, so 247 is the longest that fits whole (247 + 8 = 255)
    // and 248 is the first that must be cut.
    for (size_t length : {1u, 243u, 247u, 248u, 251u, 255u}) {
        names.push_back(std::string(length, 'a'));
    }
    std::string twoByteCharacters;
    // 127 characters of two bytes make 254 bytes. A cut at 247, an odd number, would split the
    // 124th character.
    for (int i = 0; i < 127; ++i) {
        twoByteCharacters += "\xC3\xA9";  // "é": the name is cut between characters
    }
    names.push_back(twoByteCharacters);
    for (const std::string& name : names) {
        std::string error;
        EXPECT_TRUE(WriteFileAtomically(dir_ / name, "saved", &error))
            << name.size() << " bytes: " << error;
        EXPECT_EQ(ReadWholeFile(dir_ / name, &error), "saved") << name.size() << " bytes";
        EXPECT_EQ(Entries(), std::vector<std::string>{name}) << "no temporary left";
        // Removed so that the next round again expects exactly one entry.
        std::filesystem::remove(dir_ / name);
    }
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir_ / std::string(256, 'a'), "saved", &error));
    EXPECT_NE(error.find("cannot write "), std::string::npos) << error;
}

TEST_F(DataFolderTest, ReadWholeFileKeepsEveryByte) {
    std::string bytes(200000, '\0');
    // The pattern contains zero bytes and line ends, and its period of 251 does not divide the
    // usual block sizes: byte 4096 is 80, not 0, so a lost or repeated block would show.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    const std::filesystem::path file = dir_ / "blob";
    // The unnamed stream is destroyed at the end of this statement, which flushes the bytes before
    // they are read back.
    std::ofstream(file, std::ios::binary) << bytes;
    std::string error;
    EXPECT_EQ(ReadWholeFile(file, &error), bytes);
}

TEST_F(DataFolderTest, ReadWholeFileFailureNamesTheFile) {
    // On Linux a directory can be opened for reading and fails only when read, so the second path
    // covers an error after a successful open.
    for (const std::filesystem::path& file : {dir_ / "missing", dir_}) {
        std::string error;
        EXPECT_EQ(ReadWholeFile(file, &error), std::nullopt) << file;
        EXPECT_TRUE(error.starts_with(file.string() + ": ")) << error;
    }
}

}  // namespace
}  // namespace engine
