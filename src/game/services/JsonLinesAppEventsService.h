#pragma once
// The app-events service that the game ships with: every event, activation and purchase is
// one JSON line (see AnalyticsJsonLine) appended to a file, by default
// analytics/app-events.jsonl in the data folder. Initialisation succeeds when the file can be
// opened for appending; until it has, nothing is written.

#include <chrono>
#include <filesystem>
#include <functional>

#include "game/services/AppEventsService.h"
#include "game/services/JsonLinesFile.h"

namespace game {

class JsonLinesAppEventsService final : public AppEventsService {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // The activation line's event name.
    static constexpr const char* kActivateAppEvent = "activate_app";

    explicit JsonLinesAppEventsService(std::filesystem::path file,
                                       WallClock now = &std::chrono::system_clock::now);

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideApp) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const AnalyticsParameters& parameters) override;
    void LogPurchase(float amount, const std::string& currency,
                     const AnalyticsParameters& parameters) override;

private:
    // Drops the line while not initialised; a failed write is logged.
    void Write(const std::string& line);

    JsonLinesFile file_;
    WallClock now_;
    bool initialized_ = false;
};

}  // namespace game
