#pragma once
// An event log file that only grows: opened for appending (its folder made first), every
// write flushed at once so that nothing reported is lost with the process.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace game {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);

    // False with *error naming the file and the reason; may be tried again.
    bool Open(std::string* error);
    bool isOpen() const { return stream_.is_open(); }
    // Writes whole lines and flushes them; opens the file first when needed.
    bool Append(std::string_view lines, std::string* error);

    const std::filesystem::path& path() const { return file_; }

private:
    std::string Failure(std::string_view what) const;

    std::filesystem::path file_;
    std::ofstream stream_;
};

}  // namespace game
