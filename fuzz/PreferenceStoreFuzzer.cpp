// A preference store file of any content, opened as the game opens prefs.sqlite3: read and
// write a few keys, close, open again and read. A damaged file may be moved aside or the
// values kept in memory, but nothing may crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// The shipped asset key names of the progress, an empty key and one longer than any of them.
const std::string kLevelKey = "quellmoor_level";
const std::string kCoinKey = "coins";
const std::string kLongKey(300, 'k');

void UseStore(const fs::path& file) {
    engine::PreferenceStore store(file);
    store.GetInt(kLevelKey);
    store.HasKey(kCoinKey);
    store.GetInt("");
    store.SetInt(kLevelKey, 7);
    store.SetInt(kLongKey, -1);
    store.GetInt(kLevelKey);
    store.DeleteKey(kCoinKey);
    store.SetInt("", 1);
}

void ReopenAndClear(const fs::path& file) {
    engine::PreferenceStore store(file);
    store.GetInt(kLevelKey);
    store.HasKey(kLongKey);
    store.DeleteAll();
    store.SetInt(kCoinKey, 3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh folder each run: a file moved aside, or a journal, must not reach the next run.
    const fs::path folder = fuzzing::ScratchFolder() / "data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.sqlite3";
    fuzzing::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
    UseStore(file);
    ReopenAndClear(file);
    return 0;
}
