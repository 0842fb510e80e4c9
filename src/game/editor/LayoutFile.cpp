/*
 * Chooses a file name for a layout and saves text so that a failed write leaves the existing file
 * untouched. The text goes to a temporary neighbour first, which replaces the target only once
 * written in full.
 */
#include "game/editor/LayoutFile.h"

#include <fstream>
#include <system_error>

namespace game {
namespace {

namespace fs = std::filesystem;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

// Each run of other characters becomes one dash, with none at either end: "Level 3: Two Towers!"
// gives "level-3-two-towers.json", and "!!!" gives "level.json". Different names can share a file,
// as "A b" and "a-b" do.
std::string LayoutFile::FileNameFor(const std::string& layoutName) {
    std::string stem;
    for (const char raw : layoutName) {
        const char c = LowerAscii(raw);
        if (IsNameCharacter(c)) {
            stem += c;
        } else if (!stem.empty() && stem.back() != '-') {
            stem += '-';
        }
    }
    while (!stem.empty() && stem.back() == '-') {
        stem.pop_back();
    }
    return (stem.empty() ? std::string("level") : stem) + ".json";
}

bool LayoutFile::WriteAtomically(const fs::path& file, const std::string& text,
                                 std::string* error) {
    std::error_code code;
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, code);
        if (code) {
            *error = "cannot save " + file.string() + ": cannot make its folder: " + code.message();
            return false;
        }
    }
    // Kept in the target's folder so that the rename stays within one file system.
    const fs::path temporary = folder / ("." + file.filename().string() + ".saving");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            fs::remove(temporary, code);
            *error = "cannot save " + file.string() + ": cannot write " + temporary.string();
            return false;
        }
    }
    fs::rename(temporary, file, code);
    if (code) {
        // A separate code, so that removing the temporary cannot overwrite the rename's error
        // before it is reported.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        *error = "cannot save " + file.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace game
