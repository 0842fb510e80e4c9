#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One program at a time on a data folder: an advisory lock (flock) on a file in the folder,
// which holds the holder's process id as text. The lock goes with the holder's last open
// descriptor, so a holder that crashes or is killed never leaves the folder locked; the file
// itself stays, and its id is only read while someone holds the lock.
class DataFolderLock {
public:
    // The folder must exist. Null with *error set to one line naming the folder and, when it
    // can be read, the process that holds it.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string_view lockFileName,
                                                   std::string* error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& file() const { return file_; }

private:
    DataFolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}

    std::filesystem::path file_;
    int fd_;
};

}  // namespace engine
