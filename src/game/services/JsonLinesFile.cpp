/*
 * Appends text to a file through one stream that stays open between calls. Append opens the file
 * itself when needed, so calling Open first is optional. Both write the reason through error on
 * failure, so it must not be null, and a later call tries again.
 */
#include "game/services/JsonLinesFile.h"

#include <cerrno>
#include <cstring>

#include "engine/platform/DataFolder.h"

namespace game {

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

bool JsonLinesFile::Open(std::string* error) {
    if (isOpen()) {
        return true;
    }
    std::string reason;
    if (file_.has_parent_path() && !engine::EnsureFolder(file_.parent_path(), &reason)) {
        *error = "cannot open " + file_.string() + ": " + reason;
        return false;
    }
    // Cleared so that Failure cannot report a code left behind by some earlier call.
    errno = 0;
    stream_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!stream_.is_open()) {
        *error = Failure("open");
        stream_.clear();
        return false;
    }
    return true;
}

bool JsonLinesFile::Append(std::string_view lines, std::string* error) {
    if (!Open(error)) {
        return false;
    }
    errno = 0;
    stream_.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    // Flushed here so that a write error shows in this call and not in a later one.
    stream_.flush();
    if (!stream_) {
        *error = Failure("write");
        // Closed so that the next write starts again from a fresh open.
        stream_.close();
        stream_.clear();
        return false;
    }
    return true;
}

// Reads errno, so it has to be called before anything else can change it.
std::string JsonLinesFile::Failure(std::string_view what) const {
    const std::string reason = errno != 0 ? std::strerror(errno) : "unknown error";
    return "cannot " + std::string(what) + " " + file_.string() + ": " + reason;
}

}  // namespace game
