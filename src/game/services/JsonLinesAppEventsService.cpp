/*
 * Writes app events to the file as they happen, with no queue in between. The logging calls build
 * a line stamped with the current time and hand it to Write, the one place that checks for
 * initialisation. Initialize therefore has to come first; events logged before it are lost.
 */
#include "game/services/JsonLinesAppEventsService.h"

#include "engine/log/Log.h"
#include "game/services/AnalyticsJsonLine.h"

namespace game {

JsonLinesAppEventsService::JsonLinesAppEventsService(std::filesystem::path file, WallClock now)
    : file_(std::move(file)), now_(std::move(now)) {}

// The file never covers the game, so the hide callback is never needed.
void JsonLinesAppEventsService::Initialize(std::function<void()> onInitComplete,
                                           std::function<void(bool)> /*onHideApp*/) {
    std::string ignored;  // the caller learns of the failure through IsInitialized
    initialized_ = file_.Open(&ignored);
    // Called after a failed open too, so the callback has to ask IsInitialized for the outcome.
    // Calling an empty std::function would throw, hence the test.
    if (onInitComplete) {
        onInitComplete();
    }
}

void JsonLinesAppEventsService::ActivateApp() {
    Write(AnalyticsJsonLine::Event(now_(), kActivateAppEvent, std::nullopt, {}));
}

void JsonLinesAppEventsService::LogAppEvent(const std::string& eventName,
                                            std::optional<float> valueToSum,
                                            const AnalyticsParameters& parameters) {
    Write(AnalyticsJsonLine::Event(now_(), eventName, valueToSum, parameters));
}

void JsonLinesAppEventsService::LogPurchase(float amount, const std::string& currency,
                                            const AnalyticsParameters& parameters) {
    Write(AnalyticsJsonLine::Purchase(now_(), amount, currency, parameters));
}

void JsonLinesAppEventsService::Write(const std::string& line) {
    if (!IsInitialized()) {
        return;
    }
    std::string error;
    // A failure loses this line but leaves initialized_ true, so the next event tries the file
    // again.
    if (!file_.Append(line, &error)) {
        engine::Log::Error("analytics: " + error);
    }
}

}  // namespace game
