#pragma once
// Runs a command line through the shell, as a user would, and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline ProgramRun RunCommand(const std::string& command) {
    ProgramRun result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// stdout and stderr kept apart.
struct SeparateRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline SeparateRun RunCommandApart(const std::string& command) {
    SeparateRun result;
    std::string errFile =
        (std::filesystem::temp_directory_path() / "quellmoor-stderr-XXXXXX").string();
    const int fd = mkstemp(errFile.data());
    if (fd < 0) {
        return result;
    }
    close(fd);
    const ProgramRun run = RunCommand("((" + command + ") 2>'" + errFile + "')");
    result.exitCode = run.exitCode;
    result.out = run.output;
    std::ostringstream err;
    err << std::ifstream(errFile).rdbuf();
    result.err = err.str();
    std::filesystem::remove(errFile);
    return result;
}

inline int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// What a command printed, line by line, without the line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testing_support
