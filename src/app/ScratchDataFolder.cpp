/*
 * Creates a uniquely named folder and ties it to an object's lifetime: Make returns the owner of
 * an existing folder, and its destructor deletes the tree.
 */
#include "app/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

std::unique_ptr<ScratchDataFolder> ScratchDataFolder::Make(std::string* error) {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) {
        *error = "no temporary folder for a fresh data folder: " + ec.message();
        return nullptr;
    }
    // mkdtemp overwrites the six X in place, so it needs a mutable string, which afterwards holds
    // the real path.
    std::string name = (temporary / "quellmoor-run-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
        *error = "cannot make a fresh data folder in " + temporary.string() + ": " +
                 std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ScratchDataFolder>(new ScratchDataFolder(name));
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ignored;  // what cannot be removed stays in the temporary folder
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
