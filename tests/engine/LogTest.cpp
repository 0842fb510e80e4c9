/*
 * Checks where a log message goes and in what form: raw to sinks, stamped and on one line to the
 * file, and to stderr as plain or styled text. Log is used through static calls, so its settings
 * outlive a test; the fixture sets up a sink and a folder for each test and puts the settings back
 * afterwards. Stderr is tested for real by pointing its descriptor at a file or a pseudo-terminal
 * while messages are written.
 */
#include "engine/log/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono;

struct CapturingSink : LogSink {
    std::vector<std::pair<LogSeverity, std::string>> lines;
    void Write(LogSeverity severity, std::string_view text) override {
        // The text arrives as a view, so it is copied to be kept beyond this call.
        lines.emplace_back(severity, std::string(text));
    }
};

// Gives an empty list for a file that can't be opened. A raw line break inside a message would
// show up here as an extra line, which is how the tests notice missing escapes.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs `body` with stderr pointed at `fd`, then puts stderr back.
void WithStderrOn(int fd, const std::function<void()>& body) {
    // Sends what is already buffered to the old target, so it doesn't end up in the capture.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    dup2(fd, STDERR_FILENO);
    body();
    // Must come before stderr is put back, or text still in the buffer would miss fd.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
}

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run side by side in separate processes out
        // of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("engine-log-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        Log::SetStderrEnabled(false);
        Log::AddSink(&sink_);
    }

    void TearDown() override {
        // The log holds a pointer to a member of this fixture, so it must let go before the
        // fixture is destroyed. One test has already removed the sink by now, and the call is made
        // all the same.
        Log::RemoveSink(&sink_);
        // Closes the log before its folder is deleted below.
        Log::CloseFile();
        Log::SetStderrThreshold(LogSeverity::Info);
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    CapturingSink sink_;
};

struct FileLineCase {
    LogSeverity severity;
    std::string text;
    system_clock::time_point when;
    std::string expected;
};

TEST_F(LogTest, FileLineHasUtcTimeSeverityAndTextOnOneLine) {
    const system_clock::time_point late =
        sys_days{year{2026} / 12 / 22} + 23h + 17min + 26s + 123ms;
    const system_clock::time_point epoch{};
    // Covers the edges of the format: tags are kept, line breaks become a backslash and a letter,
    // milliseconds always have three digits, and an empty text still leaves the space after the
    // severity.
    const std::vector<FileLineCase> cases = {
        {LogSeverity::Info, "text", late, "2026-12-22T23:17:26.123Z INFO text"},
        {LogSeverity::Error, "<color=#ff0000>bad</color>", late,
         "2026-12-22T23:17:26.123Z ERROR <color=#ff0000>bad</color>"},
        {LogSeverity::Info, "two\nlines\r\n", epoch + 999ms,
         "1970-01-01T00:00:00.999Z INFO two\\nlines\\r\\n"},
        {LogSeverity::Error, "", epoch, "1970-01-01T00:00:00.000Z ERROR "},
    };
    for (const FileLineCase& c : cases) {
        EXPECT_EQ(Log::FileLine(c.severity, c.text, c.when), c.expected);
    }
}

TEST_F(LogTest, FileGetsEachMessageAsOneStampedLineAndIsAppendedTo) {
    const std::filesystem::path file = dir_ / "game.log";
    std::string error;
    // An empty message gives a line that starts with the current stamp; this one and its partner
    // after the writes enclose the time of both messages.
    const std::string before = Log::FileLine(LogSeverity::Info, "", system_clock::now());
    ASSERT_TRUE(Log::OpenFile(file, &error)) << error;
    Log::Info("<b>first</b>");
    Log::CloseFile();
    Log::Info("not in the file");
    // Opening the same file again must keep its first line, hence two lines below and not one.
    ASSERT_TRUE(Log::OpenFile(file, &error)) << error;
    Log::Error("second\nmessage");
    const std::string after = Log::FileLine(LogSeverity::Info, "", system_clock::now());

    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    const std::regex shape(R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z) (INFO|ERROR) (.*))");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"INFO", "<b>first</b>"}, {"ERROR", "second\\nmessage"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[i], match, shape)) << lines[i];
        // A stamp such as 2026-12-22T23:17:26.123Z is 24 characters long. Its width is fixed and
        // the largest unit comes first, so comparing the text compares the times.
        EXPECT_GE(match[1].str(), before.substr(0, 24));
        EXPECT_LE(match[1].str(), after.substr(0, 24));
        EXPECT_EQ(match[2].str(), expected[i].first);
        EXPECT_EQ(match[3].str(), expected[i].second);
    }
}

TEST_F(LogTest, OpenFileFailureNamesTheFileAndKeepsThePreviousFile) {
    const std::filesystem::path good = dir_ / "good.log";
    // The folder is never created, so the file can't be either.
    const std::filesystem::path bad = dir_ / "missing-folder" / "bad.log";
    std::string error;
    ASSERT_TRUE(Log::OpenFile(good, &error)) << error;

    EXPECT_FALSE(Log::OpenFile(bad, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    // Written after the failed open, this reaches the first file only if that one was left open.
    Log::Info("still logged");

    EXPECT_FALSE(std::filesystem::exists(bad));
    ASSERT_EQ(ReadLines(good).size(), 1u);
    EXPECT_TRUE(ReadLines(good)[0].ends_with(" INFO still logged"));
}

TEST_F(LogTest, SinksGetSeverityAndExactTextUntilRemoved) {
    Log::Info("<color=#00ff00>ok</color>");
    Log::Error("line one\nline two");
    Log::RemoveSink(&sink_);
    Log::Info("after removal");

    const std::vector<std::pair<LogSeverity, std::string>> expected = {
        {LogSeverity::Info, "<color=#00ff00>ok</color>"},
        {LogSeverity::Error, "line one\nline two"}};
    EXPECT_EQ(sink_.lines, expected);
}

TEST_F(LogTest, StderrThatIsNoTerminalGetsTextWithoutTags) {
    const std::filesystem::path captured = dir_ / "stderr.txt";
    // A regular file is no terminal, which selects the plain output. Known tags are stripped,
    // while "<other>" is passed through as ordinary text.
    int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    WithStderrOn(fd, [] {
        Log::SetStderrEnabled(true);
        Log::Info("<b>bold</b> <color=#ff0000>red</color> <other>");
        Log::Error("plain error");
        Log::SetStderrEnabled(false);
        Log::Info("silenced");
    });
    close(fd);

    EXPECT_EQ(ReadLines(captured), (std::vector<std::string>{"bold red <other>", "plain error"}));
}

TEST_F(LogTest, StderrBelowTheThresholdIsLeftToTheSinksAndTheFile) {
    const std::filesystem::path captured = dir_ / "stderr.txt";
    const std::filesystem::path file = dir_ / "log.txt";
    ASSERT_TRUE(Log::OpenFile(file, nullptr));
    int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    WithStderrOn(fd, [] {
        Log::SetStderrEnabled(true);
        // Holds back Info on stderr alone: the sink and the file still get all three messages, and
        // stderr gets two.
        Log::SetStderrThreshold(LogSeverity::Error);
        Log::Info("detail");
        Log::Error("wrong");
        Log::SetStderrThreshold(LogSeverity::Info);
        Log::Info("everything again");
        Log::SetStderrEnabled(false);
    });
    close(fd);

    EXPECT_EQ(ReadLines(captured), (std::vector<std::string>{"wrong", "everything again"}));
    EXPECT_EQ(sink_.lines.size(), 3u);
    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with(" INFO detail")) << lines[0];
}

TEST_F(LogTest, StderrThatIsATerminalGetsAnsiStyles) {
    // Opens the controlling end of a pseudo-terminal, from which the test reads what the log
    // writes to the other end. O_NOCTTY keeps it from becoming the controlling terminal of the
    // test process.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        GTEST_SKIP() << "no pseudo-terminal available";
    }
    int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    WithStderrOn(terminal, [] {
        Log::SetStderrEnabled(true);
        Log::Info("<b>x</b>");
        Log::SetStderrEnabled(false);
    });
    // The end mark arrives after whatever the log wrote, so reading up to it never waits on
    // output that is not coming.
    ASSERT_EQ(write(terminal, "#", 1), 1);
    std::string seen;
    char c = 0;
    // Reads byte by byte and stops at the mark, so the message logged above must not contain a "#"
    // itself.
    while (seen.find('#') == std::string::npos && read(master, &c, 1) == 1)
        seen += c;
    close(terminal);
    close(master);

    // Code 1 switches bold on, 22 switches it off, and the final 0 resets every style, so nothing
    // leaks into later output.
    EXPECT_NE(seen.find("\x1b[1mx\x1b[22m\x1b[0m"), std::string::npos);
}

}  // namespace
}  // namespace engine
