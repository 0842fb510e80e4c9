#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/log/LogSink.h"

namespace engine {

// The platform log. Every line goes, in this order, to the registered sinks (the exact text),
// to stderr (unless switched off, or less severe than the stderr threshold) and, once OpenFile
// succeeded, to the log file.
//
// stderr: on a terminal the rich-text tags are rendered as ANSI styles (see RichTextToAnsi);
// anywhere else (a pipe, a file) they are removed. Nothing else is added to the text.
//
// The file: one line per message, "<UTC time> <INFO|ERROR> <text>", the text with its tags as
// logged, flushed at once so a crash loses nothing already logged. A message's own line
// breaks are written as the two characters "\n" (and "\r" likewise), so that one message is
// always one line of the file and the file can be read line by line.
//
// All calls may come from any thread; lines are never interleaved.
class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // The sink stays owned by the caller, who removes it before destroying it.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // Appends to the file, creating it but not its folder. On failure the previous file, if
    // any, stays open and *error says why.
    static bool OpenFile(const std::filesystem::path& file, std::string* error);
    static void CloseFile();

    static void SetStderrEnabled(bool on);
    static bool IsStderrEnabled();
    // Lines less severe than `least` still reach the sinks and the file, not stderr: a program
    // can keep the terminal for what went wrong. Info (everything) until set.
    static void SetStderrThreshold(LogSeverity least);
    static LogSeverity StderrThreshold();

    // The line the file gets for a message logged at `when`, without the line break,
    // e.g. "2026-12-22T23:17:26.123Z INFO text".
    static std::string FileLine(LogSeverity severity, std::string_view text,
                                std::chrono::system_clock::time_point when);

private:
    static void Write(LogSeverity severity, std::string_view text);
};

}  // namespace engine
