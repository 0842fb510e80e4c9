#pragma once
// `quellmoor balance`: the bot plays every seed at every skill and difficulty, each run an
// `autoplay --json` of this same program in a process and a data folder of its own, some at a
// time, and the levels they played become DIR/results.csv and DIR/report.html.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct BalanceOptions {
    int seeds = 1;  // seeds 1 to this
    int levels = 10;
    std::vector<double> skills{0.0, 0.5, 1.0};
    std::vector<std::string> difficulties{"normal"};
    int jobs = 0;  // runs at a time; 0: one per core
    std::filesystem::path out;
    std::string assetsDir;    // passed on to each run when given
    std::string commandLine;  // shown in the report
};

// 0 when every run played its levels and both files were written; otherwise 1 after one line
// on stderr for each run that did not finish, or naming the file. The runs that finished are
// reported all the same, the page listing those that did not.
int RunBalance(const BalanceOptions& options);

}  // namespace tools
