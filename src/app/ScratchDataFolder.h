#pragma once
// A data folder for one run: made fresh under the system's temporary folder ($TMPDIR, else
// /tmp) and removed with everything in it when the run ends. A screenshot starts from one, so
// that the same command draws the same picture and no stored progress is changed.

#include <filesystem>
#include <memory>
#include <string>

namespace app {

class ScratchDataFolder {
public:
    // Null with *error set (one line naming the folder and the reason) when none can be made.
    static std::unique_ptr<ScratchDataFolder> Make(std::string* error);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchDataFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace app
