#pragma once
// A small store of enciphered texts in named files of the persistent data folder: the file
// "<name>.txt" or "<name>.dat" holds one line of Base64 (see DataEncryptor), readable by any
// build, and by the openssl command line, that uses the same security key.
//
// The key comes from the settings asset "Data Save Setting/Data Save Settings" (field
// `securityKey`), read once by a run-once-at-load hook (RegisterLoadHook). A deployment sets
// its own key with the environment variable QUELLMOOR_SECURITY_KEY: when it is set and not
// empty it takes the field's place, and the file is not needed at all. The key is never
// logged.
//
// Every failure throws DataSaveError with one line naming the file or the setting. A file
// name must not be empty nor hold "/", "\\", "..", a NUL or another control character, so
// that it cannot reach outside the folder. A save replaces the whole file atomically: a crash
// leaves the old contents or the new, never a mix.

#include <filesystem>
#include <optional>
#include <string>

#include "game/services/DataSavingSettings.h"
#include "game/services/SaveFileType.h"

namespace Save_System::Scripts {

class DataSaveManager {
public:
    DataSaveManager() = delete;

    // Enciphers data with the security key and writes it to the file, creating it or
    // replacing its contents, then logs the path through the debug log.
    static void SaveData(const std::string& data, const std::string& fileName,
                         SaveFileType fileType);
    // The deciphered text of the file; nullopt when there is no such file.
    static std::optional<std::string> GetData(const std::string& fileName, SaveFileType fileType);

    // Why the save files would have no key, as one line naming the settings file; nothing
    // when QUELLMOOR_SECURITY_KEY is set or the file gives a key. Reads the file now.
    static std::optional<std::string> SettingsProblem();

    // Adds LoadDataSaveSettings to the engine's run-once-at-load hooks.
    static void RegisterLoadHook();
    // The folder the files live in; the app sets it at start-up. Until then every call fails.
    static void SetPersistentDataPath(std::filesystem::path folder);

private:
    static void LoadDataSaveSettings();
    static std::filesystem::path CreateDataPath(const std::string& fileName, SaveFileType fileType);
    static std::string GetFileType(SaveFileType saveFileType);
    static bool CheckFile(const std::filesystem::path& path);
    // Throws, naming the settings file and why, when there is no key.
    static const std::string& SecurityKey();

    static std::optional<DataSavingSettings> _dataSavingSettings;
    static std::string _settingsProblem;  // why there are no settings
    static std::filesystem::path _persistentDataPath;
};

}  // namespace Save_System::Scripts
