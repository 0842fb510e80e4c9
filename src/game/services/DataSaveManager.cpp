/*
 * Stores enciphered texts in files of one folder and reads them back. The key, the reason for its
 * absence and the folder are static state: the load hook fills the first two and the app sets the
 * third, and until then SaveData and GetData throw. Both turn the name into a checked path first,
 * then ask for the key, and only then touch the file. ReadSettings alone decides where the key
 * comes from, so the load hook and SettingsProblem follow the same rules.
 */
#include "game/services/DataSaveManager.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/CustomDebug.h"
#include "game/services/DataDecryptor.h"
#include "game/services/DataEncryptor.h"
#include "game/services/DataSaveError.h"

namespace Save_System::Scripts {
namespace {

constexpr std::string_view kSettingsPath = "Data Save Setting/Data Save Settings";
// Used only in the message of SecurityKey; the file that is read is found from kSettingsPath.
constexpr std::string_view kSettingsFile = "Data Save Setting/Data Save Settings.json";
constexpr std::string_view kSettingsNotFound =
    "Data Save Settings Not Found, Please Create Settings / Check if The Path Is Correct";
constexpr const char* kKeyVariable = "QUELLMOOR_SECURITY_KEY";

std::optional<std::string> KeyFromEnvironment() {
    const char* value = std::getenv(kKeyVariable);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    // Copied at once, because the memory getenv points to may change when the environment does.
    return std::string(value);
}

// The save files' key and, when there is none, one line naming the settings file and why.
struct KeySource {
    std::optional<DataSavingSettings> settings;
    std::string problem;
    // Tells LoadDataSaveSettings to log only the general line, without the detailed problem.
    bool fileMissing = false;
};

// A key in the environment is enough: the settings file is not read then and may be missing.
KeySource ReadSettings() {
    if (std::optional<std::string> deployed = KeyFromEnvironment()) {
        return {DataSavingSettings{std::move(*deployed)}, "", false};
    }
    const std::filesystem::path file = engine::Resources::FileOf(kSettingsPath);
    const std::string noKey =
        ", and " + std::string(kKeyVariable) + " is not set: the save files have no key";
    std::error_code error;
    // The overload with an error code does not throw; a lookup that fails gives false and takes
    // this branch as well.
    if (!std::filesystem::exists(file, error)) {
        return {std::nullopt, file.string() + ": missing" + noKey, true};
    }
    std::vector<std::string> problems;
    engine::JsonReader reader(file.string(), problems);
    std::string key;
    if (reader.LoadFile(file)) {
        key = reader.String(reader.Root(), "securityKey", true);
    }
    // Only the first problem is kept, since the message has to stay a single line.
    if (!reader.ok()) {
        return {std::nullopt, problems.front() + noKey, false};
    }
    return {DataSavingSettings{std::move(key)}, "", false};
}

// Empty when the name stays inside the folder, else what is wrong with it.
std::string ProblemWithFileName(const std::string& fileName) {
    if (fileName.empty()) {
        return "save file name is empty";
    }
    // Tested before the control characters, which include NUL, so that it gets a message of its
    // own.
    if (fileName.find('\0') != std::string::npos) {
        return "save file name holds a NUL character";
    }
    // A line break or other control character would also break the one-line error messages.
    if (std::any_of(fileName.begin(), fileName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return "save file name holds a control character";
    }
    // From here on the messages quote the name, which can no longer break the line. Both
    // separators are refused on every platform.
    if (fileName.find_first_of("/\\") != std::string::npos) {
        return "save file name \"" + fileName + "\" holds a path separator";
    }
    // Two dots in a row are refused anywhere, so "a..b" fails too, while "a.b" passes.
    if (fileName.find("..") != std::string::npos) {
        return "save file name \"" + fileName + "\" holds \"..\"";
    }
    return {};
}

}  // namespace

std::optional<DataSavingSettings> DataSaveManager::_dataSavingSettings;
std::string DataSaveManager::_settingsProblem;
std::filesystem::path DataSaveManager::_persistentDataPath;

void DataSaveManager::RegisterLoadHook() {
    engine::LoadHooks::Add(&DataSaveManager::LoadDataSaveSettings);
}

void DataSaveManager::SetPersistentDataPath(std::filesystem::path folder) {
    _persistentDataPath = std::move(folder);
}

void DataSaveManager::LoadDataSaveSettings() {
    KeySource source = ReadSettings();
    _dataSavingSettings = std::move(source.settings);
    _settingsProblem = std::move(source.problem);
    if (!_dataSavingSettings) {
        // The detailed reason for a missing file is not logged here, but it stays in
        // _settingsProblem for SecurityKey to throw.
        if (!source.fileMissing) {
            engine::Log::Error(_settingsProblem);
        }
        engine::Log::Error(kSettingsNotFound);
    }
}

// Works on a fresh result and leaves the stored settings alone, so a good answer here does not
// give SaveData a key; only the load hook does that.
std::optional<std::string> DataSaveManager::SettingsProblem() {
    KeySource source = ReadSettings();
    if (source.settings) {
        return std::nullopt;
    }
    return source.problem;
}

void DataSaveManager::SaveData(const std::string& data, const std::string& fileName,
                               SaveFileType fileType) {
    const std::filesystem::path path = CreateDataPath(fileName, fileType);
    // The whole text is enciphered before any writing starts, so a missing key or a refused text
    // leaves the old file as it was.
    const std::string text = DataEncryptor::Encrypt(data, SecurityKey());
    std::string error;
    if (!engine::WriteFileAtomically(path, text, &error)) {
        throw DataSaveError(error);
    }
    // Reached only after a successful write. When the debug settings are missing, CustomDebug
    // writes its own error instead of the path, and the save still stands.
    Custom_Debug_Log::Scripts::CustomDebug::Log(path.string());
}

std::optional<std::string> DataSaveManager::GetData(const std::string& fileName,
                                                    SaveFileType fileType) {
    const std::filesystem::path path = CreateDataPath(fileName, fileType);
    // Asked for before the file check, so a missing key throws even when there is no such file,
    // instead of passing for a save that does not exist.
    const std::string& key = SecurityKey();
    if (!CheckFile(path)) {
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> text = engine::ReadWholeFile(path, &error);
    if (!text) {
        throw DataSaveError("cannot read " + error);
    }
    try {
        return DataDecryptor::Decrypt(*text, key);
    } catch (const DataSaveError& failure) {
        // Decrypt knows only the text, so the path is put in front of its message here.
        throw DataSaveError(path.string() + ": " + failure.what());
    }
}

std::filesystem::path DataSaveManager::CreateDataPath(const std::string& fileName,
                                                      SaveFileType fileType) {
    if (const std::string problem = ProblemWithFileName(fileName); !problem.empty()) {
        throw DataSaveError(problem);
    }
    // Joining a name to an empty folder would give a path relative to the working directory.
    if (_persistentDataPath.empty()) {
        throw DataSaveError("no data folder for save file \"" + fileName + "\" is set");
    }
    // The ending is added to the name, not put in place of one, so "a.b" as a text file becomes
    // "a.b.txt".
    return _persistentDataPath / (fileName + GetFileType(fileType));
}

std::string DataSaveManager::GetFileType(SaveFileType saveFileType) {
    return saveFileType == SaveFileType::TextFile ? ".txt" : ".dat";
}

// A file that is not there gives false, but a lookup that fails throws, so that GetData does not
// report an unreachable file as absent.
bool DataSaveManager::CheckFile(const std::filesystem::path& path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) {
        throw DataSaveError("cannot look for " + path.string() + ": " + error.message());
    }
    return exists;
}

const std::string& DataSaveManager::SecurityKey() {
    if (!_dataSavingSettings) {
        // An empty problem means that the load hook has not run, since ReadSettings fills it
        // whenever it gives no settings.
        throw DataSaveError(!_settingsProblem.empty()
                                ? _settingsProblem
                                : "no save settings: \"" + std::string(kSettingsFile) +
                                      "\" was never loaded");
    }
    return _dataSavingSettings->securityKey;
}

}  // namespace Save_System::Scripts
