/*
 * Plans the bot's runs, plays them as child processes and writes the report from what they
 * printed. Plan fixes the order of the runs, JobFor turns each into a command line with output
 * files of its own, and ProcessPool calls back as each child ends. One index ties a run to its
 * plan, its job and its slot of played levels, so results come out in planned order whichever
 * child ends first. A failed run leaves its slot empty and adds a line to the unfinished list,
 * which goes both to stderr and to the page.
 */
#include "tools/balance/BalanceCommand.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/ProgressBar.h"
#include "app/ScratchDataFolder.h"
#include "tools/balance/AutoplaySummary.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/ProcessPool.h"

namespace tools {
namespace {

// Seeds vary fastest, then skills, then difficulties. With the default skills and difficulty and
// two seeds this gives six runs: normal 0 with seeds 1 and 2, then normal 0.5, then normal 1. The
// report lists its series in this order.
std::vector<BalanceRunPlan> Plan(const BalanceOptions& options) {
    std::vector<BalanceRunPlan> runs;
    for (const std::string& difficulty : options.difficulties) {
        for (double skill : options.skills) {
            for (int seed = 1; seed <= options.seeds; ++seed) {
                runs.push_back({difficulty, skill, static_cast<std::uint64_t>(seed)});
            }
        }
    }
    return runs;
}

// A file that cannot be opened reads as empty text, which the callers treat as no message or no
// summary.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty lines are passed over, so blank lines after an error message do not hide it. Text without
// any content gives an empty string.
std::string LastLineOf(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

// Default stream formatting keeps this short, 0.5 as "0.5" and 1.0 as "1", where std::to_string
// would write "0.500000".
std::string SkillText(double skill) {
    std::ostringstream text;
    text << skill;
    return text.str();
}

// The program's path goes first because the pool runs argument 0. Every run gets a data folder
// under its own folder, so runs going on at once do not share one.
ChildJob JobFor(const BalanceOptions& options, const BalanceRunPlan& run,
                const std::filesystem::path& program, const std::filesystem::path& folder) {
    ChildJob job;
    job.arguments.push_back(program.string());
    if (!options.assetsDir.empty()) {
        job.arguments.insert(job.arguments.end(), {"--assets", options.assetsDir});
    }
    job.arguments.insert(
        job.arguments.end(),
        {"--data-dir", (folder / "data").string(), "autoplay", "--levels",
         std::to_string(options.levels), "--seed", std::to_string(run.seed), "--skill",
         SkillText(run.skill), "--difficulty", run.difficulty, "--json"});
    job.outFile = folder / "out.txt";
    job.errFile = folder / "err.txt";
    return job;
}

std::string Describe(const BalanceRunPlan& run) {
    return "the run at seed " + std::to_string(run.seed) + ", skill " + SkillText(run.skill) +
           ", " + run.difficulty;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // caught by the test below.
    out.close();
    if (!out) {
        std::cerr << "quellmoor: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunBalance(const BalanceOptions& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    // The second test covers a path that gives no error and yet is no folder; ec has no message
    // then, so a fixed text stands in.
    if (ec || !std::filesystem::is_directory(options.out)) {
        std::cerr << "quellmoor: cannot make the report folder " << options.out.string() << ": "
                  << (ec ? ec.message() : "not a folder") << "\n";
        return 1;
    }
    // On Linux this link names the running executable, so the children run the same program
    // whatever the PATH or the working directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "quellmoor: cannot find this program to run it again: " << ec.message()
                  << "\n";
        return 1;
    }
    std::string error;
    // Held until the function returns, since the children write under this path and the callback
    // reads their output from it.
    const std::unique_ptr<app::ScratchDataFolder> scratch = app::ScratchDataFolder::Make(&error);
    if (!scratch) {
        std::cerr << "quellmoor: " << error << "\n";
        return 1;
    }
    const std::vector<BalanceRunPlan> runs = Plan(options);
    std::vector<ChildJob> jobs;
    // jobs[i] must stay the job of runs[i]: the pool reports only the index, and the callback uses
    // it for both.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::filesystem::path folder = scratch->path() / ("run-" + std::to_string(i));
        std::filesystem::create_directories(folder / "data", ec);
        jobs.push_back(JobFor(options, runs[i], program, folder));
    }
    // Drawn only when stderr is a terminal, so a redirected log stays free of it. The total is in
    // levels: six runs of ten levels make 60. Failed runs add nothing, so the bar can end short of
    // it.
    std::optional<app::ProgressBar> bar;
    if (isatty(STDERR_FILENO) == 1) {
        bar.emplace(static_cast<int>(runs.size()) * options.levels);
        bar->Draw(0);
    }
    std::vector<std::vector<LevelResult>> played(runs.size());
    std::vector<std::string> unfinished;  // a line for each run that went wrong
    int levelsDone = 0;
    // hardware_concurrency may return 0 when the count is unknown; the pool needs room for at
    // least one child to make progress.
    const int atOnce = options.jobs > 0
                           ? options.jobs
                           : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The pool calls this on the calling thread, one job at a time, so the captured variables need
    // no lock.
    ProcessPool(atOnce).Run(jobs, [&](std::size_t job, int exitCode) {
        std::string problem;
        std::optional<std::vector<LevelResult>> levels;
        // After a failed exit the output is not read, and the last line of stderr serves as the
        // reason. After exit code 0 the summary can still be unreadable, and then the reader fills
        // in the problem. Both cases leave levels empty.
        if (exitCode != 0) {
            const std::string said = LastLineOf(ReadText(jobs[job].errFile));
            problem = "ended with exit code " + std::to_string(exitCode) +
                      (said.empty() ? "" : ": " + said);
        } else {
            levels = ReadAutoplaySummary(ReadText(jobs[job].outFile), runs[job], &problem);
        }
        if (!levels) {
            unfinished.push_back(Describe(runs[job]) + " " + problem);
            return;
        }
        played[job] = std::move(*levels);
        levelsDone += static_cast<int>(played[job].size());
        if (bar) {
            bar->Draw(levelsDone);
        }
    });
    if (bar) {
        bar->Clear();
    }
    for (const std::string& line : unfinished) {
        std::cerr << "quellmoor: " << line << "\n";
    }
    // Joined by run index rather than by time of finishing, so the rows and the series order do
    // not depend on which child was quicker.
    std::vector<LevelResult> results;
    for (std::vector<LevelResult>& run : played) {
        results.insert(results.end(), run.begin(), run.end());
    }
    if (results.empty()) {
        return 1;  // nothing to report
    }
    // The other runs' levels are kept; the page names the runs that are missing.
    if (!WriteFile(options.out / "results.csv", ResultsCsv(results)) ||
        !WriteFile(options.out / "report.html",
                   ReportHtml(results, options.commandLine, unfinished))) {
        return 1;
    }
    std::cout << "wrote " << (options.out / "report.html").string() << " and "
              << (options.out / "results.csv").string() << " (" << results.size() << " levels in "
              << runs.size() - unfinished.size() << " runs)\n";
    return unfinished.empty() ? 0 : 1;
}

}  // namespace tools
