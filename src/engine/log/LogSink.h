#pragma once

#include <string_view>

namespace engine {

enum class LogSeverity { Info, Error };  // from the least severe up

// Receives every logged line as it was logged, rich-text tags included. Sinks are called on
// the logging thread while the log holds its lock, so a sink must not log, nor add or
// remove sinks.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogSeverity severity, std::string_view text) = 0;
};

}  // namespace engine
