/*
 * Checks that a data folder has one holder at a time, judged by what Acquire returns, the error it
 * writes and the text in the lock file. The object Acquire returns holds the folder until it is
 * destroyed, and a refusal gives one that tests false. The tests try a second holder in the same
 * process, then a forked child that is killed while holding the folder, and last a folder that
 * does not exist.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace engine {
namespace {

constexpr const char* kLockFile = "app.lock";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataFolderLockTest, SecondHolderIsRefusedNamingTheFolderAndTheProcessUntilTheFirstLetsGo) {
    testing_support::TempFolder folder;
    std::string error;
    auto first = DataFolderLock::Acquire(folder.path(), kLockFile, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(ReadText(folder.path() / kLockFile), std::to_string(getpid()) + "\n");

    auto second = DataFolderLock::Acquire(folder.path(), kLockFile, &error);
    EXPECT_FALSE(second);
    EXPECT_EQ(error, "data folder " + folder.path().string() + " is in use by process " +
                         std::to_string(getpid()) + " (it holds " +
                         (folder.path() / kLockFile).string() + ")");

    first.reset();
    // ReadText gives an empty string for a missing file as well, so this asks only that no id can
    // be read.
    EXPECT_EQ(ReadText(folder.path() / kLockFile), "") << "a clean exit names no one";
    EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), kLockFile, &error)) << error;
}

TEST(DataFolderLockTest, LockDiesWithAHolderThatIsKilled) {
    testing_support::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    // The child must not return into the test runner. It stays in pause() so that its lock is
    // still held, and SIGKILL then ends it without running the lock's destructor.
    if (holder == 0) {
        std::string error;
        auto lock = DataFolderLock::Acquire(folder.path(), kLockFile, &error);
        const char held = lock ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = write(ready[1], &held, 1);
        pause();  // until killed
        _exit(0);
    }
    char held = 0;
    // Blocks until the child has tried for the lock, so the parent's own attempt cannot come
    // first.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(held, 'y');

    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.path(), kLockFile, &error));
    EXPECT_NE(error.find("in use by process " + std::to_string(holder) + " "), std::string::npos)
        << error;

    kill(holder, SIGKILL);
    int status = 0;
    // kill() only sends the signal; waiting makes sure the child is gone, and its descriptors
    // closed, before the folder is tried again.
    waitpid(holder, &status, 0);
    EXPECT_EQ(ReadText(folder.path() / kLockFile), std::to_string(holder) + "\n")
        << "a killed holder leaves its id behind";
    // The dead holder's id is still in the file, so the text alone must not count as a lock.
    EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), kLockFile, &error)) << error;
}

TEST(DataFolderLockTest, FolderThatCannotHoldTheLockFileIsNamed) {
    testing_support::TempFolder folder;
    const std::filesystem::path missing = folder.path() / "missing";
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(missing, kLockFile, &error));
    EXPECT_EQ(error.rfind("cannot lock data folder " + missing.string() + ": ", 0), 0u) << error;
}

}  // namespace
}  // namespace engine
