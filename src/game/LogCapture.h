#pragma once
// Collects the error lines that a loader writes to the platform log, keeping them off stderr,
// so that they can be reported with the other asset problems.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace game {

class LogCapture final : public engine::LogSink {
public:
    explicit LogCapture(std::vector<std::string>& errors)
        : errors_(&errors), stderrWasOn_(engine::Log::IsStderrEnabled()) {
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(this);
    }
    ~LogCapture() override {
        engine::Log::RemoveSink(this);
        engine::Log::SetStderrEnabled(stderrWasOn_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(engine::LogSeverity severity, std::string_view text) override {
        if (severity == engine::LogSeverity::Error) {
            errors_->emplace_back(text);
        }
    }

private:
    std::vector<std::string>* errors_;
    bool stderrWasOn_;
};

}  // namespace game
