/*
 * Delivers each message to sinks, stderr and an optional file, with one mutex guarding the
 * process-wide state behind them. Info and Error both go through Write, which holds the lock for
 * the whole delivery, so no setting can change halfway through a message. Each output gets its own
 * form of the text: untouched for sinks, styled or stripped for stderr, stamped and on one line
 * for the file. A failed file write drops the file and leaves the other outputs working.
 */
#include "engine/log/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

#include "engine/log/RichText.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::FILE* file = nullptr;
    std::filesystem::path filePath;
    bool stderrEnabled = true;
    LogSeverity stderrLeast = LogSeverity::Info;
};

// A function-local static is built on first use, and C++ makes that thread-safe, so logging also
// works from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

bool AtLeast(LogSeverity severity, LogSeverity least) {
    // Relies on the enumerators' order: Info is 0 and Error is 1, so a threshold of Error lets
    // only errors through.
    return static_cast<int>(severity) >= static_cast<int>(least);
}

std::string_view SeverityName(LogSeverity severity) {
    return severity == LogSeverity::Error ? "ERROR" : "INFO";
}

std::string Iso8601Utc(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    int millisPart = static_cast<int>(millis % 1000);
    // Division truncates toward zero, so times before 1970 leave a negative remainder. For -1500
    // ms, -1 s and -500 ms become -2 s and 500 ms, the same instant.
    if (millisPart < 0) {
        millisPart += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[96];  // room for any int, which the compiler insists on
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisPart);
    return buffer;
}

std::string OnOneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

void WriteToStderr(std::string_view text) {
    // The terminal check is repeated for each message. The line break is appended first so that
    // the whole line goes out in one fwrite.
    std::string line = isatty(STDERR_FILENO) ? RichTextToAnsi(text) : StripRichText(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// A failing log file (disk full, removed device) is closed and reported once on stderr,
// the one place left to say it.
void WriteToFile(LogState& state, LogSeverity severity, std::string_view text) {
    // The caller holds the lock and has checked that state.file is open.
    std::string line = Log::FileLine(severity, text, std::chrono::system_clock::now());
    line += '\n';
    // The flush has to succeed too: fwrite may only fill the buffer, and a full disk then shows up
    // when the buffer is written out.
    bool written = std::fwrite(line.data(), 1, line.size(), state.file) == line.size() &&
                   std::fflush(state.file) == 0;
    if (written)
        return;
    // Copied before fclose, which may overwrite errno.
    std::string reason = std::strerror(errno);
    std::fclose(state.file);
    state.file = nullptr;
    std::fprintf(stderr, "log file %s: write failed (%s); no longer writing to it\n",
                 state.filePath.c_str(), reason.c_str());
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogSeverity::Info, text);
}

void Log::Error(std::string_view text) {
    Write(LogSeverity::Error, text);
}

void Log::Write(LogSeverity severity, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (LogSink* sink : state.sinks)
        sink->Write(severity, text);
    if (state.stderrEnabled && AtLeast(severity, state.stderrLeast))
        WriteToStderr(text);
    if (state.file)
        WriteToFile(state, severity, text);
}

void Log::AddSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Adding a sink twice has no effect, so it gets each message once and one RemoveSink is
    // enough.
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end()) {
        state.sinks.push_back(sink);
    }
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removing an unknown sink does nothing. Write holds the same lock, so once this returns the
    // log is no longer inside a call to that sink.
    std::erase(state.sinks, sink);
}

bool Log::OpenFile(const std::filesystem::path& file, std::string* error) {
    // Opened before the lock is taken, so a slow file system does not hold up threads that are
    // logging.
    std::FILE* opened = std::fopen(file.c_str(), "ae");  // e: not inherited by child processes
    if (!opened) {
        if (error)
            *error = "cannot open log file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The replacement is already open, so under the lock the switch falls between two messages and
    // none misses both files.
    if (state.file)
        std::fclose(state.file);
    state.file = opened;
    state.filePath = file;
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(state.file);
    state.file = nullptr;
    state.filePath.clear();
}

void Log::SetStderrEnabled(bool on) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = on;
}

bool Log::IsStderrEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

void Log::SetStderrThreshold(LogSeverity least) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrLeast = least;
}

LogSeverity Log::StderrThreshold() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrLeast;
}

// The time is a parameter instead of being read from the clock, so the result depends on the
// arguments alone.
std::string Log::FileLine(LogSeverity severity, std::string_view text,
                          std::chrono::system_clock::time_point when) {
    std::string line = Iso8601Utc(when);
    line += ' ';
    line += SeverityName(severity);
    line += ' ';
    line += OnOneLine(text);
    return line;
}

}  // namespace engine
