#pragma once
// A progress bar on the last line of a terminal ("[#####     ] 3/8 levels", on stderr) that
// other lines pass without running into it: the bar is cleared off its line before a line of
// the run is printed, and before a log line reaches the terminal, and drawn again after.

#include <mutex>
#include <optional>

#include "engine/log/LogSink.h"

namespace app {

class ProgressBar final : public engine::LogSink {
public:
    explicit ProgressBar(int total);
    ~ProgressBar() override;
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Draws the bar with `done` of the total, or again as it was when a log line cleared it.
    void Draw(int done);
    void Redraw();
    // Takes the bar off its line, for a line of text to take its place.
    void Clear();

    void Write(engine::LogSeverity severity, std::string_view text) override;

private:
    void DrawLocked(int done);
    void ClearLocked();

    const int total_;
    std::optional<engine::LogSeverity> shownFrom_;  // the log lines the terminal gets
    std::mutex mutex_;                              // log lines may come from any thread
    int done_ = 0;
    bool drawn_ = false;
};

}  // namespace app
