/*
 * Gathers events as JSON text in memory and appends them to the file in one write when asked to
 * send. The text and its count change together: the count tells whether there is anything to send
 * and how many events a failure lost.
 */
#include "game/services/JsonLinesEventAnalyticsService.h"

#include "engine/log/Log.h"
#include "game/services/AnalyticsJsonLine.h"

namespace game {

JsonLinesEventAnalyticsService::JsonLinesEventAnalyticsService(std::filesystem::path file,
                                                               WallClock now)
    : file_(std::move(file)), now_(std::move(now)) {}

void JsonLinesEventAnalyticsService::ReportEvent(const std::string& eventName,
                                                 const AnalyticsParameters& parameters) {
    queuedLines_ += AnalyticsJsonLine::Event(now_(), eventName, std::nullopt, parameters);
    ++queuedCount_;
}

void JsonLinesEventAnalyticsService::SendBufferedEvents() {
    // With nothing queued the file is not even opened, so an empty send does not create it.
    if (queuedCount_ == 0) {
        return;
    }
    std::string error;
    if (!file_.Append(queuedLines_, &error)) {
        engine::Log::Error("analytics: " + std::to_string(queuedCount_) +
                           " event(s) lost: " + error);
    }
    // Dropped either way: a file that keeps failing must not make the queue grow forever.
    queuedLines_.clear();
    queuedCount_ = 0;
}

}  // namespace game
