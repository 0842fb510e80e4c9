#pragma once
// Where the editor saves a layout and how: into the file the author opened, else into the
// user's levels folder under a file name made from the layout's name; always by writing a
// temporary file in the same folder and renaming it over the old one, so a failed save (a
// full disk, a crash) leaves the old file as it was.

#include <filesystem>
#include <string>

namespace game {

class LayoutFile {
public:
    // "Two Keeps!" -> "two-keeps.json": lower-case letters and digits, a dash for each run of
    // anything else; "level.json" when nothing is left.
    static std::string FileNameFor(const std::string& layoutName);
    // False with *error set to one line naming the file and the reason.
    static bool WriteAtomically(const std::filesystem::path& file, const std::string& text,
                                std::string* error);
};

}  // namespace game
