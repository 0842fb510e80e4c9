#pragma once
// The game's one gateway to the two outside analytics services: the app-events service
// (start-up handshake, plain app events, level and checkout events, purchases) and the
// event-analytics service (named events with parameters, each sent at once).
//
// The reporting operations are static. The component itself only runs the start-up steps:
// when it is created it activates the app, or first initialises the app-events service;
// on its first frame it reports the start-up step "technical". It runs them at every load of
// the scene that holds it.
//
// The services are installed by the app at start-up (the JSON Lines files in the data
// folder) or by tests (doubles). With none installed, events go nowhere; the log lines and
// the "level_count" counter in the preference store still happen.
//
// Event names, parameter keys, value kinds and their order are the back ends' vocabulary;
// they are fixed.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AnalyticsParameters.h"
#include "game/services/AppEventsService.h"
#include "game/services/EventAnalyticsService.h"

namespace game {

class AnalyticsService : public engine::Component {
public:
    // The preference key and parameter of the number of level starts on this device.
    static constexpr const char* kLevelCountKey = "level_count";
    // The step reported on the component's first frame.
    static constexpr const char* kAttributionLoadingStep = "loading_attribution_service";
    // Written through the debug log when the app-events service did not initialise.
    static constexpr const char* kInitFailedLine =
        "analytics_service: the app events SDK failed to initialise";

    static void InstallServices(std::unique_ptr<AppEventsService> appEvents,
                                std::unique_ptr<EventAnalyticsService> eventAnalytics);
    // analytics/app-events.jsonl and analytics/events.jsonl in the data folder.
    static void InstallJsonLinesServices(const std::filesystem::path& dataFolder);
    static void UninstallServices();

    // Dropped while the app-events service is not initialised.
    static void ReportAppEvent(const std::string& eventName);
    static void Report(const std::string& sceneName);
    // Reports the event, then at once sends the buffered events.
    static void ReportAnalyticsEvent(const std::string& eventName,
                                     const AnalyticsParameters& parameters);
    static void Technical(const std::string& stepName);

    // Adds one to "level_count" and reports it with the level.
    static void LevelStart(const std::string& levelName, int levelNumber, bool levelRandom);
    // Reports "level_count" as it is, so both events of a level carry the same count.
    static void LevelFinish(bool win, const std::string& levelName, int levelNumber, int time,
                            bool levelRandom);

    static void VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                  const std::string& result);
    static void VideoAdsStarted(const std::string& adType, const std::string& placement,
                                const std::string& result);
    static void VideoAdsWatched(const std::string& adType, const std::string& placement,
                                const std::string& result);
    static void SkinUnlock(const std::string& ID);
    static void RateUs(const std::string& reason, int rateResult);
    // Only logs; nothing is reported.
    static void PaymentSucceed(const std::string& ID, const std::string& currencyType, float price,
                               const std::string& currency);

    // These three go to the app-events service without asking whether it is initialised.
    static void LogAchievedLevelEvent(const std::string& level);
    static void LogInitiatedCheckoutEvent(const std::string& contentId,
                                          const std::string& contentType, int numItems,
                                          bool paymentInfoAvailable, const std::string& currency,
                                          double totalPrice);
    static void LogPurchasedEvent(int numItems, const std::string& contentType,
                                  const std::string& contentId, const std::string& currency,
                                  double price);

private:
    void Awake() override;
    void Start() override;

    static void InitCallback();
    static void OnHideApp(bool isGameShown);
    static void ReportVideoAdsEvent(const std::string& eventName, const std::string& adType,
                                    const std::string& placement, const std::string& result);

    static std::unique_ptr<AppEventsService> _appEvents;
    static std::unique_ptr<EventAnalyticsService> _eventAnalytics;
};

}  // namespace game
