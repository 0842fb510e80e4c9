/*
 * Picks the program's data folder, and reads and replaces whole files in it. A write goes to a
 * locked temporary beside the target, is flushed to disk and then renamed over it, so a reader
 * finds either the old contents or the new. Each write first clears away temporaries whose lock
 * nobody holds. Failures come back as a false or empty result with an optional message.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> NonEmptyEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // A variable that is set but empty counts as unset.
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fixed size. The entry's strings lie
    // inside this buffer, so the folder is copied out before it goes.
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
    // write may take only part: of 10 bytes it may accept 4, and the loop goes on with the other
    // 6. A result of zero becomes an error, as retrying could go on forever.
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

// Replacing a file keeps its permission bits. Without this the new one would have mkostemp's
// owner-only mode.
mode_t ModeFor(const std::filesystem::path& file) {
    struct stat existing {};
    if (stat(file.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0644;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported, because the rename has already taken place.
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare name such as "save.txt" has no parent, and an empty path can't be opened.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

constexpr std::string_view kTemporaryEnd = ".XXXXXX";  // mkostemp's six letters or digits

// A file's temporaries are "." + its name + ".XXXXXX", the name cut (between two UTF-8
// characters) so that the whole stays within the folder's limit for a name whenever the file's
// own name does: a name that fits must never fail for its temporary's sake.
std::string TemporaryStem(const std::filesystem::path& file, const std::filesystem::path& folder) {
    long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    std::string name = file.filename().string();
    // With a limit of 255 this leaves 255 - 1 - 7 = 247 bytes, so a name of 250 is cut to 247 and
    // the temporary is exactly 255 long.
    long fits = nameMax - 1 - static_cast<long>(kTemporaryEnd.size());
    size_t room = static_cast<size_t>(std::max(0L, fits));
    if (name.size() > room) {
        // Looks at the first byte to be dropped. If a character takes bytes 246 and 247, byte 247
        // is a continuation, so the cut moves back to 246.
        while (room > 0 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
            --room;  // not inside a character
        name.resize(room);
    }
    return "." + name;
}

// For the stem ".save.txt" this accepts ".save.txt.a1B2c3" but not ".save.txt.bak", whose length
// differs.
bool IsTemporaryOf(std::string_view entry, const std::string& stem) {
    if (entry.size() != stem.size() + kTemporaryEnd.size() || !entry.starts_with(stem) ||
        entry[stem.size()] != '.') {
        return false;
    }
    std::string_view letters = entry.substr(stem.size() + 1);
    return std::all_of(letters.begin(), letters.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Temporaries left by writes that were interrupted (a kill, a crash, a power cut). A write
// in progress holds a lock on its temporary, so it is never taken for one of them.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& stem) {
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::filesystem::path& path = entry->path();
        if (!IsTemporaryOf(path.filename().string(), stem))
            continue;
        // A symbolic link isn't followed, so the lock is never tried on some other file.
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // The system drops a lock when its process ends, so getting it at once means that no
        // writer holds this temporary.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
}

}  // namespace

// The first source that yields a value wins. The flag and the program's own variable name the
// folder itself, while the others get the program's name added: "/home/u" and "game" give
// "/home/u/.local/share/game". A relative XDG_DATA_HOME is passed over.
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
    // Making or renaming files in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        if (reason)
            *reason = Failure(folder, errno);
        return false;
    }
    return true;
}

// The temporary sits in the target's folder, because a rename can only replace a file within one
// file system.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error) {
    std::filesystem::path folder = FolderOf(file);
    std::string stem = TemporaryStem(file, folder);
    RemoveStaleTemporaries(folder, stem);
    std::string temp = (folder / (stem + std::string(kTemporaryEnd))).string();
    // Writes the chosen characters into temp, which from here on names the real file.
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = "cannot write " + file.string() + ": " + Failure(folder, errno);
        return false;
    }
    // Held until the rename: it tells another writer's clean-up that this one is no leftover.
    [[maybe_unused]] int locked = flock(fd, LOCK_EX | LOCK_NB);
    int failure = fchmod(fd, ModeFor(file)) == 0 ? WriteAll(fd, contents) : errno;
    // Flushed before the rename, or a power cut could leave the new name on incomplete contents.
    if (failure == 0 && fsync(fd) != 0)
        failure = errno;
    if (failure == 0 && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = errno;
    close(fd);  // after fsync, closing has nothing left to report
    // Whichever step failed, the target hasn't been replaced; only the temporary needs removing.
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
    // Ends with zero at the end of the file or a negative count on an error. An empty file
    // therefore gives an empty string, not a missing one.
    while ((got = read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        contents.append(chunk, static_cast<size_t>(got));
    }
    // Saved because close may overwrite errno.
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
