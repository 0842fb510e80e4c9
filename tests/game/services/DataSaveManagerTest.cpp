/*
 * Saves and reads real files through the save manager, and checks that bad keys, names, contents
 * and settings end in a DataSaveError that leaves stored files as they were. A typical test writes
 * settings, runs the load hooks, calls SaveData or GetData, then compares the files in the data
 * folder and the lines caught by the sink. The environment variable for the key, the resources
 * root, the data path, the hooks and the log sinks belong to the whole process, so the fixture
 * sets them before each test and clears them afterwards. A key takes effect by loading, so a test
 * that changes it has to load again.
 */
#include "game/services/DataSaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/CustomDebug.h"
#include "game/services/DataDecryptor.h"
#include "game/services/DataSaveDemo.h"
#include "game/services/DataSaveError.h"
#include "support/TempFolder.h"

namespace Save_System::Scripts {
namespace {

namespace fs = std::filesystem;
using engine::LogSeverity;
using Line = std::pair<LogSeverity, std::string>;

constexpr const char* kKeyVariable = "QUELLMOOR_SECURITY_KEY";
// The Truncated case further down holds characters enciphered under this key, so changing the key
// means producing that string again.
constexpr const char* kAssetKey = "asset key 7f3e";
constexpr const char* kNotFound =
    "Data Save Settings Not Found, Please Create Settings / Check if The Path Is Correct";

struct CapturingSink : engine::LogSink {
    std::vector<Line> lines;
    void Write(LogSeverity severity, std::string_view text) override {
        lines.emplace_back(severity, std::string(text));
    }
};

// Reads in binary so that line ends come through unchanged. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier contents. The stream is a temporary, so the file is closed before the
// function returns and can be read straight away.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> FolderContents(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator has no fixed order. Sorting is by byte value, so capitals come first:
    // "Resources" stands before "data".
    std::sort(names.begin(), names.end());
    return names;
}

// A resources folder with both settings assets and an empty data folder, per test; the
// settings load the way start-up loads them, through the run-once-at-load hooks.
class DataSaveManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // A key set in the shell that runs the tests would take the place of the one in the
        // settings. Tests that want one set it after this.
        unsetenv(kKeyVariable);
        engine::Resources::SetRoot(resources());
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(&sink_);
        // Without this file the debug log would report its own settings as missing and upset the
        // tests that count or compare lines.
        WriteFile(resources() / "Custom Debug Log" / "Custom Debug Settings.json",
                  R"({"showLog": true})");
        // The folder has to exist even when a test saves nothing, because FolderContents throws on
        // a missing one.
        fs::create_directories(data());
        DataSaveManager::SetPersistentDataPath(data());
    }

    void TearDown() override {
        unsetenv(kKeyVariable);
        engine::LoadHooks::ResetForTests();
        DataSaveManager::SetPersistentDataPath({});
        // The log holds a pointer to a fixture member, so it is taken out before the fixture is
        // destroyed.
        engine::Log::RemoveSink(&sink_);
        engine::Log::SetStderrEnabled(true);
        engine::Resources::SetRoot({});
    }

    fs::path resources() const { return temp_.path() / "Resources"; }
    fs::path data() const { return temp_.path() / "data"; }
    fs::path settingsFile() const {
        return resources() / "Data Save Setting" / "Data Save Settings.json";
    }

    // May be called repeatedly within a test. The reset lets both hooks be registered and run
    // again, which is how a test switches to another key.
    void LoadSettings() {
        engine::LoadHooks::ResetForTests();
        Custom_Debug_Log::Scripts::CustomDebug::RegisterLoadHook();
        DataSaveManager::RegisterLoadHook();
        engine::LoadHooks::RunAll();
    }

    // Loads settings with the given text and forgets what loading logged.
    void LoadSettingsText(const std::string& text) {
        WriteFile(settingsFile(), text);
        LoadSettings();
        sink_.lines.clear();
    }

    void LoadKey(const std::string& key) {
        // The key is pasted into the JSON without escaping, so it must not contain a quote or a
        // backslash.
        LoadSettingsText(R"({"securityKey": ")" + key + R"("})");
    }

    testing_support::TempFolder temp_;
    CapturingSink sink_;
};

// ---- round trips and the stored form -------------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::string text;
    std::size_t fileLength;  // Base64 of the text plus 1 to 8 bytes of padding
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class DataSaveRoundTripTest : public DataSaveManagerTest,
                              public testing::WithParamInterface<RoundTripCase> {};

TEST_P(DataSaveRoundTripTest, ComesBackUnchangedFromOneLineOfBase64) {
    LoadKey(kAssetKey);
    DataSaveManager::SaveData(GetParam().text, "progress", SaveFileType::DatFile);

    const std::string stored = ReadFile(data() / "progress.dat");
    EXPECT_EQ(stored.size(), GetParam().fileLength);
    // The whole file has to match, so even a line break at the end fails. The pattern would accept
    // an empty file; the size check above rules that out.
    EXPECT_TRUE(std::regex_match(
        stored, std::regex("([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?")))
        << stored;
    EXPECT_EQ(DataSaveManager::GetData("progress", SaveFileType::DatFile), GetParam().text);
}

// The length follows from padding to the next multiple of 8, then 4 characters for every 3 bytes
// begun. "hello" has 5 bytes, padded to 8, giving 12 characters. The 18 bytes of NonAscii become
// 24 and give 32; the 24 bytes of LinesAndJson already fill three blocks, so they become 32 and
// give 44.
INSTANTIATE_TEST_SUITE_P(
    Texts, DataSaveRoundTripTest,
    testing::Values(RoundTripCase{"Empty", "", 12},  // one whole block of padding
                    RoundTripCase{"Short", "hello", 12},
                    RoundTripCase{"ExactlyEightBytes", "12345678", 24},  // padding adds a block
                    RoundTripCase{"NonAscii", "Burg \xC3\xBC\xC3\x9F \xE5\x9F\x8E \xF0\x9F\x8F\xB9",
                                  32},  // 18 UTF-8 bytes
                    RoundTripCase{"LinesAndJson", "{\"a\": 1,\n \"b\": \"x\\ty\"}\r\n", 44}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST_F(DataSaveManagerTest, SameTextTwiceGivesByteIdenticalFiles) {
    LoadKey(kAssetKey);
    DataSaveManager::SaveData("level 3", "first", SaveFileType::DatFile);
    DataSaveManager::SaveData("level 3", "second", SaveFileType::DatFile);
    // The stored form depends on the text and the key alone, not on the file name. Salt or a
    // random initialisation vector would break this.
    EXPECT_EQ(ReadFile(data() / "first.dat"), ReadFile(data() / "second.dat"));
}

TEST_F(DataSaveManagerTest, TextFileAndDatFileOfOneNameAreTwoFiles) {
    LoadKey(kAssetKey);
    DataSaveManager::SaveData("as text", "slot", SaveFileType::TextFile);
    DataSaveManager::SaveData("as dat", "slot", SaveFileType::DatFile);
    // The type chooses the extension, .txt or .dat, so the two saves do not overwrite each other.
    EXPECT_EQ(FolderContents(data()), (std::vector<std::string>{"slot.dat", "slot.txt"}));
    EXPECT_EQ(DataSaveManager::GetData("slot", SaveFileType::TextFile), "as text");
    EXPECT_EQ(DataSaveManager::GetData("slot", SaveFileType::DatFile), "as dat");
}

TEST_F(DataSaveManagerTest, SavingAgainReplacesTheWholeFileAndLogsItsPath) {
    LoadKey(kAssetKey);
    // Longer than the second text on purpose: writing over it without truncating would leave old
    // blocks at the end.
    DataSaveManager::SaveData("a much longer first text that fills several blocks", "slot",
                              SaveFileType::DatFile);
    DataSaveManager::SaveData("short", "slot", SaveFileType::DatFile);
    EXPECT_EQ(DataSaveManager::GetData("slot", SaveFileType::DatFile), "short");
    EXPECT_EQ(FolderContents(data()), std::vector<std::string>{"slot.dat"}) << "no temporary left";
    // LoadKey emptied the sink, so these are one line for each save; the successful read adds
    // none.
    ASSERT_EQ(sink_.lines.size(), 2u);
    EXPECT_NE(sink_.lines[1].second.find((data() / "slot.dat").string()), std::string::npos);
}

TEST_F(DataSaveManagerTest, MissingFileGivesNothingAndNoError) {
    LoadKey(kAssetKey);
    // A file that was never saved is an ordinary answer, nullopt, whereas a file that exists but
    // cannot be deciphered throws.
    EXPECT_EQ(DataSaveManager::GetData("never-saved", SaveFileType::DatFile), std::nullopt);
    EXPECT_TRUE(sink_.lines.empty());
}

// ---- keys ----------------------------------------------------------------------------------

TEST_F(DataSaveManagerTest, AnotherKeyFailsNamingTheFileAndGivesNoText) {
    LoadKey(kAssetKey);
    DataSaveManager::SaveData("coins 200", "slot", SaveFileType::DatFile);
    const std::string stored = ReadFile(data() / "slot.dat");

    LoadKey("another key");
    try {
        const std::optional<std::string> text =
            DataSaveManager::GetData("slot", SaveFileType::DatFile);
        // Reached only if GetData returns. Without it, the test would pass when nothing is thrown.
        ADD_FAILURE() << "read back " << text.value_or("nothing");
    } catch (const DataSaveError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((data() / "slot.dat").string()), std::string::npos) << message;
        EXPECT_EQ(message.find("another key"), std::string::npos) << "the key is never shown";
    }
    EXPECT_EQ(ReadFile(data() / "slot.dat"), stored) << "a failed read loses nothing";
}

TEST_F(DataSaveManagerTest, EnvironmentKeyTakesThePlaceOfTheSetting) {
    // Set before loading, and the last argument makes it replace any value already there.
    setenv(kKeyVariable, "deployment key", 1);
    LoadKey(kAssetKey);
    DataSaveManager::SaveData("coins 200", "slot", SaveFileType::DatFile);
    const std::string stored = ReadFile(data() / "slot.dat");
    // Deciphers the file directly with each key. A round trip through the manager would succeed
    // with either key and so would not show which one was used.
    EXPECT_EQ(DataDecryptor::Decrypt(stored, "deployment key"), "coins 200");
    EXPECT_THROW(DataDecryptor::Decrypt(stored, kAssetKey), DataSaveError);
}

TEST_F(DataSaveManagerTest, EnvironmentKeyNeedsNoKeyInTheSettings) {
    setenv(kKeyVariable, "deployment key", 1);
    // The same empty object counts as an error when the variable is not set, as the KeyMissing
    // case shows.
    LoadSettingsText("{}");
    DataSaveManager::SaveData("coins 200", "slot", SaveFileType::DatFile);
    EXPECT_EQ(DataSaveManager::GetData("slot", SaveFileType::DatFile), "coins 200");
}

TEST_F(DataSaveManagerTest, EnvironmentKeyNeedsNoSettingsFile) {
    setenv(kKeyVariable, "deployment key", 1);
    ASSERT_FALSE(fs::exists(settingsFile()));
    LoadSettings();
    // The streamed text is evaluated only on failure, when there is at least one line, so front()
    // is never called on an empty vector.
    EXPECT_TRUE(sink_.lines.empty()) << sink_.lines.front().second;
    EXPECT_EQ(DataSaveManager::SettingsProblem(), std::nullopt);
    DataSaveManager::SaveData("coins 200", "slot", SaveFileType::DatFile);
    EXPECT_EQ(DataDecryptor::Decrypt(ReadFile(data() / "slot.dat"), "deployment key"), "coins 200");
}

TEST_F(DataSaveManagerTest, WithoutKeyOrSettingsFileBothAreNamedInOneLine) {
    const std::string line = settingsFile().string() + ": missing, and " + kKeyVariable +
                             " is not set: the save files have no key";
    // Asked before this test has loaded anything, and answered with the same sentence that
    // SaveData later throws.
    EXPECT_EQ(DataSaveManager::SettingsProblem(), line);
    LoadSettings();
    try {
        DataSaveManager::SaveData("text", "slot", SaveFileType::DatFile);
        ADD_FAILURE() << "saved";
    } catch (const DataSaveError& error) {
        EXPECT_EQ(error.what(), line);
    }
    // From here on the file changes without another load, and the answer must follow it: first a
    // key of the wrong type, then a good one.
    WriteFile(settingsFile(), R"({"securityKey": 7})");
    const std::optional<std::string> wrongKind = DataSaveManager::SettingsProblem();
    // Fatal because the next line dereferences the optional.
    ASSERT_TRUE(wrongKind);
    EXPECT_TRUE(wrongKind->starts_with(settingsFile().string() + ": field \"securityKey\""))
        << *wrongKind;
    WriteFile(settingsFile(), R"({"securityKey": "k"})");
    EXPECT_EQ(DataSaveManager::SettingsProblem(), std::nullopt);
}

TEST_F(DataSaveManagerTest, KeyIsNeverLogged) {
    const std::string key = "k3y-that-must-stay-hidden";
    WriteFile(settingsFile(), R"({"securityKey": ")" + key + R"("})");
    // LoadKey is avoided because it clears the sink, and the lines logged while loading are to be
    // searched as well.
    LoadSettings();
    DataSaveManager::SaveData("text", "slot", SaveFileType::DatFile);
    DataSaveManager::GetData("slot", SaveFileType::DatFile);
    // Four Base64 characters carry three bytes, less than one 8-byte block, so the read takes the
    // error path too.
    WriteFile(data() / "broken.dat", "QUJD");
    EXPECT_THROW(DataSaveManager::GetData("broken", SaveFileType::DatFile), DataSaveError);
    // Makes sure the loop below has something to search; over an empty list it would pass without
    // checking anything.
    ASSERT_FALSE(sink_.lines.empty());
    for (const auto& [severity, text] : sink_.lines) {
        EXPECT_EQ(text.find(key), std::string::npos) << text;
    }
}

// ---- refused input -------------------------------------------------------------------------

struct RefusedNameCase {
    const char* name;
    std::string fileName;
    // A part of the error message that tells this refusal from the others.
    const char* reason;
};

void PrintTo(const RefusedNameCase& c, std::ostream* os) {
    *os << c.name;
}

class DataSaveRefusedNameTest : public DataSaveManagerTest,
                                public testing::WithParamInterface<RefusedNameCase> {};

TEST_P(DataSaveRefusedNameTest, IsRefusedBeforeAnyFileIsTouched) {
    LoadKey(kAssetKey);
    for (const SaveFileType type : {SaveFileType::TextFile, SaveFileType::DatFile}) {
        try {
            DataSaveManager::SaveData("text", GetParam().fileName, type);
            ADD_FAILURE() << "saved";
        } catch (const DataSaveError& error) {
            EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos)
                << error.what();
        }
        // A bad name throws on reading too, instead of giving nullopt as a missing file does.
        EXPECT_THROW(DataSaveManager::GetData(GetParam().fileName, type), DataSaveError);
    }
    EXPECT_TRUE(FolderContents(data()).empty());
    // Looks one level above the data folder as well, where a name such as ".." could have left
    // something.
    EXPECT_EQ(FolderContents(temp_.path()), (std::vector<std::string>{"Resources", "data"}));
}

// Two dots are refused anywhere in the name, not only as a whole name. The Nul case passes the
// length 6 explicitly, because a string built from the literal alone would stop at the NUL and
// become the valid name "slot".
INSTANTIATE_TEST_SUITE_P(
    Names, DataSaveRefusedNameTest,
    testing::Values(RefusedNameCase{"Empty", "", "is empty"},
                    RefusedNameCase{"Slash", "sub/slot", "path separator"},
                    RefusedNameCase{"Backslash", "sub\\slot", "path separator"},
                    RefusedNameCase{"Absolute", "/tmp/slot", "path separator"},
                    RefusedNameCase{"ParentFolder", "..", "\"..\""},
                    RefusedNameCase{"DotsInside", "slot..old", "\"..\""},
                    RefusedNameCase{"Nul", std::string("slot\0x", 6), "NUL"},
                    RefusedNameCase{"LineBreak", "slot\nx", "control character"}),
    [](const testing::TestParamInfo<RefusedNameCase>& info) { return info.param.name; });

struct DamagedFileCase {
    const char* name;
    std::string contents;
};

void PrintTo(const DamagedFileCase& c, std::ostream* os) {
    *os << c.name;
}

class DataSaveDamagedFileTest : public DataSaveManagerTest,
                                public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DataSaveDamagedFileTest, FailsNamingTheFileAndKeepsIt) {
    LoadKey(kAssetKey);
    // Written directly, past SaveData, which would never produce such contents.
    WriteFile(data() / "slot.dat", GetParam().contents);
    try {
        DataSaveManager::GetData("slot", SaveFileType::DatFile);
        ADD_FAILURE() << "read back";
    } catch (const DataSaveError& error) {
        EXPECT_NE(std::string(error.what()).find((data() / "slot.dat").string()), std::string::npos)
            << error.what();
    }
    // A file that cannot be read is left byte for byte as it was, neither deleted nor replaced.
    EXPECT_EQ(ReadFile(data() / "slot.dat"), GetParam().contents);
}

// Each case breaks a different rule. Even an empty text is stored as 12 characters, so an empty
// file is damaged. LengthNotFour has 11 characters, and PaddingInside has an equals sign in third
// place. Truncated is valid Base64, but its 16 characters carry 12 bytes, one and a half blocks.
INSTANTIATE_TEST_SUITE_P(
    Files, DataSaveDamagedFileTest,
    testing::Values(DamagedFileCase{"Empty", ""}, DamagedFileCase{"NotBase64", "not base64!"},
                    DamagedFileCase{"LengthNotFour", "QBrjwMuP2qw"},
                    DamagedFileCase{"PaddingInside", "QB=jwMuP2qw="},
                    DamagedFileCase{"NotWholeBlocks", "QUJD"},
                    // The first 16 characters of "12345678" saved under kAssetKey.
                    DamagedFileCase{"Truncated", "6X17Hagmd7etRM16"}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) { return info.param.name; });

TEST_F(DataSaveManagerTest, TextThatIsNotUtf8IsRefusedAndNothingWritten) {
    LoadKey(kAssetKey);
    // The byte E9 opens a three-byte UTF-8 sequence, but the text ends there. The check has to
    // come before any file is created, as the empty folder below shows.
    EXPECT_THROW(DataSaveManager::SaveData("caf\xE9", "slot", SaveFileType::DatFile),
                 DataSaveError);
    EXPECT_TRUE(FolderContents(data()).empty());
}

TEST_F(DataSaveManagerTest, FailedWriteIsReportedAndLeavesNoTemporary) {
    LoadKey(kAssetKey);
    // This blocks the write whoever runs the tests, while removing write permission would not stop
    // root.
    fs::create_directories(data() / "slot.dat");  // a folder where the file should go
    try {
        DataSaveManager::SaveData("text", "slot", SaveFileType::DatFile);
        ADD_FAILURE() << "saved";
    } catch (const DataSaveError& error) {
        EXPECT_NE(std::string(error.what()).find("slot.dat"), std::string::npos) << error.what();
    }
    // The blocking folder must be the only entry, so whatever was written on the way has been
    // removed again.
    EXPECT_EQ(FolderContents(data()), std::vector<std::string>{"slot.dat"});
    EXPECT_TRUE(fs::is_directory(data() / "slot.dat"));
}

// ---- settings ------------------------------------------------------------------------------

struct BadSettingsCase {
    const char* name;
    std::optional<std::string> settingsText;  // nullopt: no file
    std::size_t linesAtLoad;                  // the engine's line about the file, then ours
};

void PrintTo(const BadSettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class DataSaveBadSettingsTest : public DataSaveManagerTest,
                                public testing::WithParamInterface<BadSettingsCase> {};

TEST_P(DataSaveBadSettingsTest, ReportedAtLoadThenEveryCallFailsTouchingNoFile) {
    if (GetParam().settingsText) {
        WriteFile(settingsFile(), *GetParam().settingsText);
    }
    LoadSettings();
    // Fatal because back() on the next line needs at least one line. A missing file gives only the
    // not-found line; an unreadable one is preceded by the engine's own line.
    ASSERT_EQ(sink_.lines.size(), GetParam().linesAtLoad);
    EXPECT_EQ(sink_.lines.back(), (Line{LogSeverity::Error, kNotFound}));

    // With a file in place, GetData cannot get by with the nullopt it gives for a missing one; it
    // has to fail over the settings.
    WriteFile(data() / "slot.dat", "QBrjwMuP2qw=");
    for (const auto& call :
         {+[] { DataSaveManager::SaveData("text", "slot", SaveFileType::DatFile); },
          +[] { DataSaveManager::GetData("slot", SaveFileType::DatFile); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const DataSaveError& error) {
            EXPECT_NE(std::string(error.what()).find("Data Save Settings.json"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ReadFile(data() / "slot.dat"), "QBrjwMuP2qw=");
    EXPECT_EQ(FolderContents(data()), std::vector<std::string>{"slot.dat"});
}

INSTANTIATE_TEST_SUITE_P(Settings, DataSaveBadSettingsTest,
                         testing::Values(BadSettingsCase{"Missing", std::nullopt, 1},
                                         BadSettingsCase{"NotJson", "{\"securityKey\": ", 2},
                                         BadSettingsCase{"KeyMissing", "{}", 2},
                                         BadSettingsCase{"KeyNotText", "{\"securityKey\": 42}", 2}),
                         [](const testing::TestParamInfo<BadSettingsCase>& info) {
                             return info.param.name;
                         });

TEST_F(DataSaveManagerTest, ShippedSettingsGiveAKey) {
    // Both settings assets now come from the shipped folder, while saves still go to the temporary
    // data folder. The variable is unset, so the key can only come from the shipped file.
    engine::Resources::SetRoot(fs::path(QUELLMOOR_SOURCE_ASSETS) / "Resources");
    LoadSettings();
    DataSaveManager::SaveData("text", "slot", SaveFileType::TextFile);
    EXPECT_EQ(DataSaveManager::GetData("slot", SaveFileType::TextFile), "text");
}

// ---- the demo component --------------------------------------------------------------------

TEST_F(DataSaveManagerTest, DemoStoresItsRecordAsJsonInDeclarationOrderAndReadsItBack) {
    LoadKey(kAssetKey);
    Demo::DataSaveDemo saving;
    saving.fileName = "demo";
    saving.saveFileType = SaveFileType::DatFile;
    // Filled by position: gameLevel 7, randomLevel true, score -3, isFirstTime false.
    saving.dataInfos = {7, true, -3, false};
    saving.SaveData();
    // Compared as exact text, so the order of the fields and the absence of spaces are part of the
    // stored format.
    EXPECT_EQ(DataSaveManager::GetData("demo", SaveFileType::DatFile),
              R"({"gameLevel":7,"randomLevel":true,"score":-3,"isFirstTime":false})");

    // A second object, so the values compared at the end can only have come from the file.
    Demo::DataSaveDemo loading;
    loading.fileName = "demo";
    loading.saveFileType = SaveFileType::DatFile;
    loading.GetData();
    EXPECT_EQ(loading.dataInfos, saving.dataInfos);
}

TEST_F(DataSaveManagerTest, DemoRefusesARecordWithAFieldOfTheWrongKind) {
    LoadKey(kAssetKey);
    // Here randomLevel is the number 1, which must not be accepted as true. The file is saved as
    // text because the loading object below keeps its default file type.
    DataSaveManager::SaveData(R"({"gameLevel":7,"randomLevel":1,"score":0,"isFirstTime":false})",
                              "demo", SaveFileType::TextFile);
    Demo::DataSaveDemo loading;
    loading.fileName = "demo";
    // Differs from the 0 in the file, so a score copied before the error was raised would show up
    // in the last check.
    loading.dataInfos.score = 11;
    try {
        loading.GetData();
        ADD_FAILURE() << "parsed";
    } catch (const DataSaveError& error) {
        EXPECT_NE(std::string(error.what()).find("randomLevel"), std::string::npos) << error.what();
    }
    EXPECT_EQ(loading.dataInfos.score, 11) << "nothing half-read";
}

}  // namespace
}  // namespace Save_System::Scripts
