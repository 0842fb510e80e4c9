#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> NonEmptyEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string Failure(const std::filesystem::path& path, int error) {
    return path.string() + ": " + SystemReason(error);
}

// 0 on success, else the errno of the failing step.
int WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

mode_t ModeFor(const std::filesystem::path& file) {
    struct stat existing {};
    if (stat(file.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0644;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

DataFolderChoice ResolveDataFolder(std::optional<std::string> flag, std::string_view envVarName,
                                   std::string_view appDirName) {
    if (flag && !flag->empty())
        return {*flag, "flag"};
    if (auto fromEnv = NonEmptyEnv(envVarName))
        return {*fromEnv, "$" + std::string(envVarName)};
    std::optional<std::string> xdg = NonEmptyEnv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(*xdg).is_absolute()) {
        return {std::filesystem::path(*xdg) / appDirName, "$XDG_DATA_HOME"};
    }
    if (auto home = NonEmptyEnv("HOME")) {
        return {std::filesystem::path(*home) / ".local/share" / appDirName, "$HOME"};
    }
    std::string home = HomeFromPasswordDatabase().value_or(".");
    return {std::filesystem::path(home) / ".local/share" / appDirName, "password database"};
}

bool EnsureFolder(const std::filesystem::path& folder, std::string* reason) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (reason)
            *reason = folder.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        if (reason)
            *reason = folder.string() + ": " + SystemReason(ENOTDIR);
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        if (reason)
            *reason = Failure(folder, errno);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error) {
    std::filesystem::path folder = FolderOf(file);
    std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = "cannot write " + file.string() + ": " + Failure(folder, errno);
        return false;
    }
    int failure = fchmod(fd, ModeFor(file)) == 0 ? WriteAll(fd, contents) : errno;
    if (failure == 0 && fsync(fd) != 0)
        failure = errno;
    if (close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        unlink(temp.c_str());
        if (error)
            *error = "cannot write " + file.string() + ": " + SystemReason(failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = Failure(file, errno);
        return std::nullopt;
    }
    std::string contents;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        contents.append(chunk, static_cast<size_t>(got));
    }
    int savedErrno = errno;
    close(fd);
    if (got < 0) {
        if (error)
            *error = Failure(file, savedErrno);
        return std::nullopt;
    }
    return contents;
}

}  // namespace engine
