/*
 * Runs child processes, at most atOnce_ at a time, and reports each one's exit code by job index.
 * Start launches a child with its streams sent to files; Run fills the free places, waits for a
 * child to end, reports it and fills again. The map from process id to job index is what links an
 * ended child to its job.
 */
#include "tools/balance/ProcessPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace tools {
namespace {

// The child's process id, or -1 when it cannot start.
pid_t Start(const ChildJob& job) {
    // These actions take effect in the child, so this process keeps its own streams. Reading stdin
    // gives end of file at once, and older output files are emptied.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, job.errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers refer to the job's own strings, which outlive the call. The list must end in a
    // null pointer, and its first entry must be a path, as posix_spawn does not search PATH.
    std::vector<char*> argv;
    for (const std::string& argument : job.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? child : -1;
}

}  // namespace

// The callback runs on the calling thread, in the order children end, which need not be the job
// order. A job that cannot start is reported at once with -1 and takes up no place.
void ProcessPool::Run(const std::vector<ChildJob>& jobs, const Finished& finished) const {
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < atOnce_) {
            const pid_t child = Start(jobs[next]);
            if (child < 0) {
                finished(next, -1);
            } else {
                running[child] = next;
            }
            ++next;
        }
        // Reached when the last starts failed and nothing is left to wait for; the outer condition
        // then ends the loop.
        if (running.empty()) {
            continue;
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;  // no children left that we know of
        }
        const auto found = running.find(ended);
        if (found == running.end()) {
            continue;  // not one of ours
        }
        const std::size_t job = found->second;
        running.erase(found);
        // A child ended by a signal has no exit code and is reported as -1, like one that never
        // started.
        finished(job, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
}

}  // namespace tools
