// `quellmoor save put` and `save get`, run as a user runs them, checked against the openssl
// command line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Holds spaces, so the commands put it in single quotes. A single quote inside it would break
// them.
constexpr const char* kKey = "e2e deployment key";

struct SaveRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that is missing or cannot be opened reads as empty text. Binary mode keeps the bytes as
// they are.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// std::system returns a wait status, not the exit code itself. A shell that did not exit normally
// gives -1, which matches none of the codes the tests expect.
int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts line breaks, so a message without one at its end counts as 0 and fails a check for one
// line.
int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

class SaveCliTest : public testing::Test {
protected:
    // The folder is not created here. Some tests need a first run of the program to make it, and
    // one checks that it stays absent.
    fs::path data() const { return temp_.path() / "data"; }

    // Runs `quellmoor --data-dir <data> <arguments>` with the text on standard input and the
    // key in QUELLMOOR_SECURITY_KEY (unset when there is none).
    SaveRun Run(const std::string& arguments, const std::string& input = "",
                const std::optional<std::string>& key = kKey) {
        // The input goes through a file, so quotes, line breaks and raw bytes reach the program
        // without passing through shell quoting.
        WriteFile(temp_.path() / "in", input);
        // env first removes a key inherited from the caller's environment and then applies this
        // setting, so a test without a key really runs without one.
        const std::string keySetting = key ? "QUELLMOOR_SECURITY_KEY='" + *key + "' " : "";
        const std::string command = "env -u QUELLMOOR_SECURITY_KEY " + keySetting +
                                    QUELLMOOR_PROGRAM + " --data-dir '" + data().string() + "' " +
                                    arguments + " <'" + Path("in") + "' >'" + Path("out") +
                                    "' 2>'" + Path("err") + "'";
        SaveRun run;
        run.exitCode = ExitCode(std::system(command.c_str()));
        run.out = ReadFile(temp_.path() / "out");
        run.err = ReadFile(temp_.path() / "err");
        return run;
    }

    // What `openssl enc` gives for the input under kKey; decipher selects -d.
    std::string Openssl(const std::string& input, bool decipher) {
        WriteFile(temp_.path() / "openssl-in", input);
        // The key's MD5 in hex, 32 digits or 16 bytes, is the two-key triple DES key. printf adds
        // no line break, which would change the hash. -A keeps the base64 on one line.
        const std::string command =
            std::string("K=$(printf '%s' '") + kKey + "' | openssl md5 -r | cut -d' ' -f1) && " +
            "openssl enc " + (decipher ? "-d " : "") + "-des-ede -nosalt -K $K -base64 -A <'" +
            Path("openssl-in") + "' >'" + Path("openssl-out") + "'";
        // Not an ASSERT, since those need a function returning void. After a failure the caller
        // goes on with whatever was written.
        EXPECT_EQ(ExitCode(std::system(command.c_str())), 0) << command;
        return ReadFile(temp_.path() / "openssl-out");
    }

    std::string Path(const char* name) const { return (temp_.path() / name).string(); }

    testing_support::TempFolder temp_;
};

// Quotes, line breaks and UTF-8 characters of two and four bytes, so that loss or re-encoding of
// bytes shows up in the comparison.
const std::string kText = "{\"gameLevel\": 3}\nBurg \xC3\xBC\xC3\x9F \xF0\x9F\x8F\xB9\n";

TEST_F(SaveCliTest, PutThenGetGivesTheTextBackAndOpensslReadsTheFile) {
    const SaveRun put = Run("save put progress", kText);
    EXPECT_EQ(put.exitCode, 0) << put.err;
    EXPECT_EQ(put.out + put.err, "");

    const SaveRun get = Run("save get progress");
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, kText);
    EXPECT_EQ(get.err, "");

    // A check from outside the program: put and get could share the same mistake and still agree
    // with each other.
    EXPECT_EQ(Openssl(ReadFile(data() / "progress.dat"), true), kText);
}

TEST_F(SaveCliTest, FileWrittenByOpensslIsReadBack) {
    // The read fails because nothing is stored, but it leaves the folder behind. WriteFile does
    // not create folders, so the next line depends on this.
    ASSERT_EQ(Run("save get warmup").exitCode, 1) << "makes the data folder";
    WriteFile(data() / "progress.txt", Openssl(kText, false));
    const SaveRun get = Run("save get progress --type txt");
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, kText);
}

TEST_F(SaveCliTest, FailedPutKeepsWhatWasStored) {
    ASSERT_EQ(Run("save put slot", "first").exitCode, 0);
    const std::string stored = ReadFile(data() / "slot.dat");
    // The last byte on its own is not valid UTF-8, and that makes the put fail after a good one
    // has been stored.
    const SaveRun put = Run("save put slot", "caf\xE9");
    EXPECT_EQ(put.exitCode, 1);
    EXPECT_EQ(CountLines(put.err), 1) << put.err;
    EXPECT_EQ(ReadFile(data() / "slot.dat"), stored);
    EXPECT_EQ(Run("save get slot").out, "first");
}

TEST_F(SaveCliTest, NamesAsLongAsTheFolderAllowsArePutAndGot) {
    // A temporary named like .slot.dat.k1LLed is 12 bytes longer than its save name. 243 gives
    // exactly 255, while 244 is the first length where that pattern would give 256 although
    // NAME.dat still fits.
    for (const std::size_t length : {243u, 244u, 248u, 251u}) {  // NAME.dat of up to 255 bytes
        const std::string name(length, 'n');
        const SaveRun put = Run("save put " + name, "long " + std::to_string(length));
        EXPECT_EQ(put.exitCode, 0) << length << ": " << put.err;
        EXPECT_EQ(Run("save get " + name).out, "long " + std::to_string(length)) << length;
    }
    // 252 and the 4 bytes of .dat make 256, one more than the folder allows.
    const SaveRun tooLong = Run("save put " + std::string(252, 'n'), "text");
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_EQ(CountLines(tooLong.err), 1) << tooLong.err;
}

// A put killed before its rename leaves its temporary; the next put of that name clears it.
TEST_F(SaveCliTest, TemporaryOfAnInterruptedPutIsRemovedByTheNextPutOfThatName) {
    ASSERT_EQ(Run("save put slot", "first").exitCode, 0);
    // Both leftovers follow the same pattern and differ only in the save name, so the checks below
    // show that the clearing goes by name.
    WriteFile(data() / ".slot.dat.k1LLed", "half of a sa");
    WriteFile(data() / ".other.dat.k1LLed", "half of another");
    const SaveRun put = Run("save put slot", "second");
    EXPECT_EQ(put.exitCode, 0) << put.err;
    EXPECT_FALSE(fs::exists(data() / ".slot.dat.k1LLed"));
    EXPECT_TRUE(fs::exists(data() / ".other.dat.k1LLed")) << "another save's is left for it";
    EXPECT_EQ(Run("save get slot").out, "second");
}

// With the key in QUELLMOOR_SECURITY_KEY the settings file is not needed; without either, the
// one line names the file.
TEST_F(SaveCliTest, KeyFromTheEnvironmentNeedsNoSettingsFile) {
    const fs::path assets = temp_.path() / "assets";
    // A copy, because the settings file is deleted from it next and the source tree must keep its
    // own.
    fs::copy(QUELLMOOR_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path settings =
        assets / "Resources" / "Data Save Setting" / "Data Save Settings.json";
    fs::remove(settings);
    const std::string flags = "--assets '" + assets.string() + "' ";

    const SaveRun put = Run(flags + "save put slot", kText);
    EXPECT_EQ(put.exitCode, 0) << put.err;
    EXPECT_EQ(Run(flags + "save get slot").out, kText);
    EXPECT_EQ(Openssl(ReadFile(data() / "slot.dat"), true), kText);

    // No key in the environment and no settings file, so both sources are gone. The save itself
    // exists, so the key is the only thing lacking.
    const SaveRun keyless = Run(flags + "save get slot", "", std::nullopt);
    EXPECT_EQ(keyless.exitCode, 1);
    EXPECT_EQ(keyless.err, "quellmoor: " + settings.string() +
                               ": missing, and QUELLMOOR_SECURITY_KEY is not set: the save files "
                               "have no key\n");
    EXPECT_EQ(keyless.out, "");
}

struct FailureCase {
    const char* name;
    std::function<void(const fs::path& data)> prepare;
    std::string arguments;
    // Without a value the variable is left unset, and the program falls back on the key in the
    // shipped settings.
    std::optional<std::string> key;
    std::string named;  // what the error line must name; "<data>" stands for the data folder
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the struct.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveCliFailureTest : public SaveCliTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SaveCliFailureTest, OneLineOnStderrNothingOnStdoutExitOne) {
    // Makes the data folder and a good existing.dat. The cases for damage and wrong keys rely on
    // it, and prepare must run afterwards or this put would overwrite its change.
    ASSERT_EQ(Run("save put existing", "stored text").exitCode, 0);
    GetParam().prepare(data());
    const SaveRun run = Run(GetParam().arguments, "", GetParam().key);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("quellmoor: ")) << run.err;
    std::string named = GetParam().named;
    if (const auto at = named.find("<data>"); at != std::string::npos) {
        // 6 is the length of "<data>". Only the first one is replaced, and no case uses more than
        // one.
        named.replace(at, 6, data().string());
    }
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(kKey), std::string::npos) << "the key is never printed";
    // The data folder lies directly under the temporary one, so this is where a put of ../outside
    // would have landed.
    EXPECT_FALSE(fs::exists(temp_.path() / "outside.dat"));
}

// Cases with nothing to prepare need this, because calling an empty std::function throws.
void Nothing(const fs::path&) {}

// Each case's name becomes the end of its test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Failures, SaveCliFailureTest,
    testing::Values(
        FailureCase{"MissingFile", &Nothing, "save get absent", kKey, "\"absent.dat\" in <data>"},
        FailureCase{"MissingOfTheOtherType", &Nothing, "save get existing --type txt", kKey,
                    "\"existing.txt\""},
        FailureCase{"DamagedFile",
                    [](const fs::path& data) { WriteFile(data / "existing.dat", "damaged!"); },
                    "save get existing", kKey, "<data>/existing.dat"},
        FailureCase{"WrongKey", &Nothing, "save get existing", "another key",
                    "<data>/existing.dat"},
        FailureCase{"KeyOfTheShippedSettings", &Nothing, "save get existing", std::nullopt,
                    "<data>/existing.dat"},
        FailureCase{"NameReachingOutside", &Nothing, "save put ../outside", kKey, "\"../outside\""},
        FailureCase{"NameWithDots", &Nothing, "save get 'a..b'", kKey, "\"a..b\""}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Exit code 2 marks a command line that was not understood, as opposed to 1 for a command that was
// understood but failed.
TEST_F(SaveCliTest, CommandLinesThatAreNotUnderstoodGiveOneLineAndExitTwo) {
    for (const char* arguments :
         {"save", "save put", "save get slot --type bin", "save list", "save get a b"}) {
        const SaveRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_EQ(CountLines(run.err), 1) << arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << arguments;
    }
    // Checked after the five runs, so one of them creating the folder is enough to fail.
    EXPECT_FALSE(fs::exists(data())) << "nothing written for a command line not understood";
}

}  // namespace
