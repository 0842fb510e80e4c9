// The save-file store reading what it did not write. The first byte picks how the rest is
// used, so the fuzzer reaches every stage of the reading and not only the Base64 check:
//   0: the bytes are the file as found on disk (Base64 text, or anything at all);
//   1: the bytes are the ciphertext, stored as proper Base64 (padding and UTF-8 checks);
//   2: the bytes are the text to save; what is saved must come back unchanged.
// The key is the one shipped in assets/Resources, so seeds can be made with openssl.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "engine/resources/LoadHooks.h"
#include "engine/resources/Resources.h"
#include "game/services/Base64Text.h"
#include "game/services/CustomDebug.h"
#include "game/services/DataSaveError.h"
#include "game/services/DataSaveManager.h"

namespace {

using Save_System::Scripts::Base64Text;
using Save_System::Scripts::DataSaveError;
using Save_System::Scripts::DataSaveManager;
using Save_System::Scripts::SaveFileType;

constexpr const char* kSaveName = "fuzz";

void ReadSaveFile(const std::string& text) {
    fuzzing::WriteBytes(fuzzing::ScratchFolder() / "fuzz.dat", text);
    try {
        const std::optional<std::string> data =
            DataSaveManager::GetData(kSaveName, SaveFileType::DatFile);
        fuzzing::Expect(data.has_value(), "a save file that exists reads as missing");
    } catch (const DataSaveError&) {
        // A damaged file: refused with an error, as it should be.
    }
}

void SaveAndReadBack(const std::string& text) {
    try {
        DataSaveManager::SaveData(text, kSaveName, SaveFileType::TextFile);
    } catch (const DataSaveError&) {
        return;  // not UTF-8: refused before anything is written
    }
    const std::optional<std::string> back =
        DataSaveManager::GetData(kSaveName, SaveFileType::TextFile);
    fuzzing::Expect(back && *back == text, "a saved text does not read back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    // A deployment's key would make the seeds unreadable.
    unsetenv("QUELLMOOR_SECURITY_KEY");
    engine::Resources::SetRoot(fuzzing::ShippedAssets() / "Resources");
    Custom_Debug_Log::Scripts::CustomDebug::RegisterLoadHook();
    DataSaveManager::RegisterLoadHook();
    engine::LoadHooks::RunAll();
    DataSaveManager::SetPersistentDataPath(fuzzing::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            ReadSaveFile(rest);
            break;
        case 1:
            ReadSaveFile(Base64Text::Encode(rest));
            break;
        default:
            SaveAndReadBack(rest);
            break;
    }
    return 0;
}
