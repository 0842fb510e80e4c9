#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

int LockWithoutWaiting(int fd) {
    int rc = 0;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// The holder's id as written, or empty when there is none yet (it may be about to write it).
std::string HolderId(int fd) {
    char text[32] = {};
    ssize_t got = pread(fd, text, sizeof text - 1, 0);
    std::string id;
    for (ssize_t i = 0; i < got && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        id += text[i];
    return id;
}

void WriteOwnId(int fd) {
    std::string id = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(fd, id.data(), id.size(), 0);
    }
}

std::string CannotLock(const std::filesystem::path& folder, const std::filesystem::path& file,
                       int error) {
    return "cannot lock data folder " + folder.string() + ": " + file.string() + ": " +
           std::strerror(error);
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string_view lockFileName,
                                                        std::string* error) {
    std::filesystem::path file = folder / lockFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        *error = CannotLock(folder, file, errno);
        return nullptr;
    }
    if (int failure = LockWithoutWaiting(fd); failure != 0) {
        std::string holder = HolderId(fd);
        close(fd);
        if (failure == EWOULDBLOCK) {
            *error = "data folder " + folder.string() + " is in use by " +
                     (holder.empty() ? "another process" : "process " + holder) + " (it holds " +
                     file.string() + ")";
        } else {
            *error = CannotLock(folder, file, failure);
        }
        return nullptr;
    }
    // The id only helps the message of another copy: a full disk does not stop this one.
    WriteOwnId(fd);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(std::move(file), fd));
}

DataFolderLock::~DataFolderLock() {
    // Emptied while still held, so after a clean exit the file names no one. Should that
    // fail, the lock is released all the same.
    [[maybe_unused]] int emptied = ftruncate(fd_, 0);
    close(fd_);
}

}  // namespace engine
