#pragma once
// Which kind of save file a name refers to; it only picks the file name extension.

namespace Save_System::Scripts {

enum class SaveFileType {
    TextFile = 0,  // ".txt"
    DatFile = 1,   // ".dat"
};

}  // namespace Save_System::Scripts
