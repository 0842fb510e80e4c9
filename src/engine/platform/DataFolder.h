#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the app keeps what it writes (preferences, saves, logs), and small file helpers for
// it. Errors come back as one line naming the path and the system's reason.

struct DataFolderChoice {
    std::filesystem::path path;
    std::string source;  // where the path came from, for the start-up log: "flag", "$NAME", ...
};

// The first of: the flag, $<envVarName>, $XDG_DATA_HOME/<appDirName>,
// $HOME/.local/share/<appDirName>, and (HOME unset) the account's home from the password
// database. Empty values count as unset; so does a relative $XDG_DATA_HOME, which the XDG
// base directory rules say to ignore. The path is returned as given, not made absolute.
DataFolderChoice ResolveDataFolder(std::optional<std::string> flag, std::string_view envVarName,
                                   std::string_view appDirName);

// Creates the folder and its parents. Fails when something that is not a folder is in the
// way or the folder cannot be created or written to.
bool EnsureFolder(const std::filesystem::path& folder, std::string* reason);

// Replaces the file's contents so that a crash leaves either the old or the new contents:
// a temporary file in the same folder (".<name>.XXXXXX", the name cut so that it never
// exceeds the folder's name limit when the file's name fits) is written, flushed to disk and
// renamed over the file. Temporaries of the same file that an interrupted write left behind
// are removed first; one that a running write holds (it keeps a lock on it) is left alone.
// A new file gets mode 0644; an existing file keeps its mode.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* error);

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error);

}  // namespace engine
