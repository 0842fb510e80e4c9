#include "app/ProgressBar.h"

#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace app {
namespace {

constexpr int kWidth = 30;
constexpr const char* kClearLine = "\r\x1b[K";  // to the line's start, and erase it

}  // namespace

ProgressBar::ProgressBar(int total) : total_(total) {
    if (engine::Log::IsStderrEnabled()) {
        shownFrom_ = engine::Log::StderrThreshold();
    }
    engine::Log::AddSink(this);
}

ProgressBar::~ProgressBar() {
    engine::Log::RemoveSink(this);
}

void ProgressBar::Draw(int done) {
    std::lock_guard lock(mutex_);
    DrawLocked(done);
}

void ProgressBar::Redraw() {
    std::lock_guard lock(mutex_);
    if (!drawn_ && done_ < total_) {
        DrawLocked(done_);
    }
}

void ProgressBar::Clear() {
    std::lock_guard lock(mutex_);
    ClearLocked();
}

void ProgressBar::Write(engine::LogSeverity severity, std::string_view) {
    // Called just before the log writes the line to the terminal, if it does.
    if (!shownFrom_ || static_cast<int>(severity) < static_cast<int>(*shownFrom_)) {
        return;
    }
    std::lock_guard lock(mutex_);
    ClearLocked();
}

void ProgressBar::DrawLocked(int done) {
    done_ = done;
    const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
    const std::string bar = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(kWidth - filled), ' ') + "] " +
                            std::to_string(done) + "/" + std::to_string(total_) + " levels" +
                            (done == total_ ? "\n" : "");
    std::fputs(bar.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = done < total_;  // the full bar stays, on a line of its own
}

void ProgressBar::ClearLocked() {
    if (drawn_) {
        std::fputs(kClearLine, stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

}  // namespace app
