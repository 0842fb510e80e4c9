#pragma once
// What the save files throw when they cannot do what was asked: a refused file name, missing
// settings, a file that does not decipher, a failed write. The message is one line that names
// the file or the setting, and never holds the security key.

#include <stdexcept>

namespace Save_System::Scripts {

class DataSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Save_System::Scripts
