#pragma once
// Runs programs as child processes, a given number at a time, each with its standard output
// and standard error in files of its own; says when each one ends.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tools {

struct ChildJob {
    std::vector<std::string> arguments;  // the program first
    std::filesystem::path outFile;
    std::filesystem::path errFile;
};

class ProcessPool {
public:
    // Called in the parent as each child ends, with its index among the jobs and its exit code
    // (-1 when it did not start or was killed by a signal).
    using Finished = std::function<void(std::size_t job, int exitCode)>;

    explicit ProcessPool(int atOnce) : atOnce_(atOnce < 1 ? 1 : atOnce) {}

    // Returns when every job has ended.
    void Run(const std::vector<ChildJob>& jobs, const Finished& finished) const;

private:
    int atOnce_;
};

}  // namespace tools
