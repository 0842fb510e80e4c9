#pragma once
// The event-analytics service that the game ships with: reported events wait in a queue and
// "send" appends them to a file as JSON lines (see AnalyticsJsonLine), by default
// analytics/events.jsonl in the data folder, flushed at once. Each event carries the time it
// was reported. Events that cannot be written are dropped with one error line naming the file.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "game/services/EventAnalyticsService.h"
#include "game/services/JsonLinesFile.h"

namespace game {

class JsonLinesEventAnalyticsService final : public EventAnalyticsService {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    explicit JsonLinesEventAnalyticsService(std::filesystem::path file,
                                            WallClock now = &std::chrono::system_clock::now);

    void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void SendBufferedEvents() override;

private:
    JsonLinesFile file_;
    WallClock now_;
    std::string queuedLines_;
    int queuedCount_ = 0;
};

}  // namespace game
