/*
 * Turns game events into calls on two statically held services, either of which may be absent.
 * Named events with parameters pass through ReportAnalyticsEvent, which reports and then sends;
 * plain app events pass through ReportAppEvent, which needs an initialised service, while the
 * level, checkout and purchase events call that service directly. The services have to be
 * installed before the component wakes, because Awake is what starts the initialisation and it
 * does nothing without a service. Level starts and finishes share a counter in the preference
 * store, which is kept whether or not a service is installed.
 */
#include "game/services/AnalyticsService.h"

#include <charconv>
#include <limits>

#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/services/CustomDebug.h"
#include "game/services/JsonLinesAppEventsService.h"
#include "game/services/JsonLinesEventAnalyticsService.h"
#include "game/services/NetworkReachability.h"

namespace game {
namespace {

using Custom_Debug_Log::Scripts::CustomDebug;

// The platform's default rendering of a float: the shortest text that reads back the same.
std::string DefaultNumberFormat(float value) {
    char digits[32];
    // to_chars writes no terminator, so the string is built from the end pointer it returns. 32
    // chars are enough for the shortest form of any float.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// The level starts counted on this device.
constexpr engine::IntRange kLevelCountRange = engine::IntRange::Count();

// A price beyond float's range becomes an infinity, as the conversion does in hardware,
// instead of being undefined.
float ToFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The comparison is made in double, before narrowing: 1e39 gives infinity and -1e39 gives
    // minus infinity. A NaN fails both tests and goes through the cast as a NaN.
    if (value > kLargest || value < -kLargest) {
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// How the level lines spell a flag.
std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Shared by start and finish so that both lines read alike, for example "analytics_service:
// LevelStart: levelName: A level_random: False count 7".
std::string LevelLine(const char* operation, const std::string& levelName, bool levelRandom,
                      int count) {
    return std::string("analytics_service: ") + operation + ": levelName: " + levelName +
           " level_random: " + TrueFalse(levelRandom) + " count " + std::to_string(count);
}

}  // namespace

// Static, so the services belong to no single component and survive a change of scene. Each use
// tests its pointer first, since null means that nothing is installed.
std::unique_ptr<AppEventsService> AnalyticsService::_appEvents;
std::unique_ptr<EventAnalyticsService> AnalyticsService::_eventAnalytics;

void AnalyticsService::InstallServices(std::unique_ptr<AppEventsService> appEvents,
                                       std::unique_ptr<EventAnalyticsService> eventAnalytics) {
    // Taking ownership destroys whichever service was installed before, so no raw pointer to an
    // earlier one may be kept across this call.
    _appEvents = std::move(appEvents);
    _eventAnalytics = std::move(eventAnalytics);
}

void AnalyticsService::InstallJsonLinesServices(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / "analytics";
    InstallServices(std::make_unique<JsonLinesAppEventsService>(folder / "app-events.jsonl"),
                    std::make_unique<JsonLinesEventAnalyticsService>(folder / "events.jsonl"));
}

void AnalyticsService::UninstallServices() {
    // Replacing both with null destroys the installed services; reporting calls made afterwards
    // find no service and send nothing.
    InstallServices(nullptr, nullptr);
}

// ---- start-up ------------------------------------------------------------------------------

void AnalyticsService::Awake() {
    if (!_appEvents) {
        return;
    }
    // The service outlives the scene, so a later load can find it initialised already. The app is
    // then only activated, and no second initialisation is started.
    if (_appEvents->IsInitialized()) {
        _appEvents->ActivateApp();
    } else {
        // Both callbacks are static functions and hold no pointer to this component, so they stay
        // valid even if the component is destroyed before initialisation ends.
        _appEvents->Initialize(&AnalyticsService::InitCallback, &AnalyticsService::OnHideApp);
    }
}

void AnalyticsService::Start() {
    // This step goes to the event-analytics service, so it does not wait for the app-events
    // initialisation begun in Awake.
    Technical(kAttributionLoadingStep);
}

void AnalyticsService::InitCallback() {
    // Looks at the service installed now, not at the one that began initialising, hence the
    // repeated null test. The callback also comes after a failed initialisation, which ends in the
    // log line below.
    if (_appEvents && _appEvents->IsInitialized()) {
        _appEvents->ActivateApp();
        // Sent only on this path: a load for which Awake finds the service already initialised
        // activates the app without another "game_start".
        ReportAppEvent("game_start");
    } else {
        CustomDebug::Log(kInitFailedLine);
    }
}

// The game has nothing to pause while a service's screen covers it.
void AnalyticsService::OnHideApp(bool /*isGameShown*/) {}

// ---- plumbing ------------------------------------------------------------------------------

void AnalyticsService::ReportAppEvent(const std::string& eventName) {
    if (_appEvents && _appEvents->IsInitialized()) {
        _appEvents->LogAppEvent(eventName, std::nullopt, {});
    }
}

void AnalyticsService::Report(const std::string& sceneName) {
    // The scene name itself becomes the event name, so it is dropped under the same conditions as
    // any plain app event.
    ReportAppEvent(sceneName);
}

void AnalyticsService::ReportAnalyticsEvent(const std::string& eventName,
                                            const AnalyticsParameters& parameters) {
    if (_eventAnalytics) {
        // The event has to be reported before the send, or it would stay in the buffer until the
        // next event.
        _eventAnalytics->ReportEvent(eventName, parameters);
        _eventAnalytics->SendBufferedEvents();
    }
}

void AnalyticsService::Technical(const std::string& stepName) {
    ReportAnalyticsEvent("technical", AnalyticsParameters().AddString("step_name", stepName));
}

// ---- levels --------------------------------------------------------------------------------

void AnalyticsService::LevelStart(const std::string& levelName, int levelNumber, bool levelRandom) {
    // Saturates rather than wrapping on a device that has somehow started 2^31 levels.
    const int count =
        engine::math::SaturatingAdd(engine::Prefs::GetInt(kLevelCountKey, kLevelCountRange), 1);
    // Stored before anything is reported, so the count moves on even with no service installed. A
    // stored 6 becomes 7 here, this event carries 7, and the matching LevelFinish reads 7 back.
    engine::Prefs::SetInt(kLevelCountKey, count);
    CustomDebug::Log(LevelLine("LevelStart", levelName, levelRandom, count));
    ReportAnalyticsEvent("level_start", AnalyticsParameters()
                                            .AddInt("level_number", levelNumber)
                                            .AddString("level_name", levelName)
                                            .AddBool("level_random", levelRandom)
                                            .AddInt(kLevelCountKey, count));
}

void AnalyticsService::LevelFinish(bool win, const std::string& levelName, int levelNumber,
                                   int time, bool levelRandom) {
    // Read without adding, so the finish matches its start only as long as no other LevelStart
    // comes in between.
    const int count = engine::Prefs::GetInt(kLevelCountKey, kLevelCountRange);
    ReportAnalyticsEvent("level_finish", AnalyticsParameters()
                                             .AddInt("level_number", levelNumber)
                                             .AddString("result", win ? "win" : "lose")
                                             .AddString("level_name", levelName)
                                             .AddInt("time", time)
                                             .AddBool("level_random", levelRandom)
                                             .AddInt(kLevelCountKey, count));
    engine::Log::Info(LevelLine("LevelFinish", levelName, levelRandom, count));
}

// ---- adverts, skins, rating, payments ------------------------------------------------------

void AnalyticsService::VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                         const std::string& result) {
    ReportVideoAdsEvent("video_ads_available", adType, placement, result);
}

void AnalyticsService::VideoAdsStarted(const std::string& adType, const std::string& placement,
                                       const std::string& result) {
    ReportVideoAdsEvent("video_ads_started", adType, placement, result);
}

void AnalyticsService::VideoAdsWatched(const std::string& adType, const std::string& placement,
                                       const std::string& result) {
    // The event is named "video_ads_watch", which differs from the method's own name.
    ReportVideoAdsEvent("video_ads_watch", adType, placement, result);
}

// Common path of the three advert events. The line is logged first, whether or not a service is
// installed, and "connection" is the reachability at the moment of reporting, not at the time the
// advert was requested.
void AnalyticsService::ReportVideoAdsEvent(const std::string& eventName, const std::string& adType,
                                           const std::string& placement,
                                           const std::string& result) {
    engine::Log::Info("analytics_service: " + eventName + " " + adType + " " + placement + " " +
                      result);
    ReportAnalyticsEvent(eventName, AnalyticsParameters()
                                        .AddString("ad_type", adType)
                                        .AddString("placement", placement)
                                        .AddString("result", result)
                                        .AddBool("connection", NetworkReachability::IsReachable()));
}

void AnalyticsService::SkinUnlock(const std::string& ID) {
    // "unlock_type" is fixed to "soft" because the caller passes only the skin's ID; another kind
    // of unlock would need a parameter of its own.
    ReportAnalyticsEvent(
        "skin_unlock",
        AnalyticsParameters().AddString("skin_name", ID).AddString("unlock_type", "soft"));
    engine::Log::Info("analytics_service: skin_unlock " + ID);
}

void AnalyticsService::RateUs(const std::string& reason, int rateResult) {
    // The reason and the result travel only in the event; the log line below carries neither.
    ReportAnalyticsEvent(
        "rate_us",
        AnalyticsParameters().AddString("show_reason", reason).AddInt("rate_result", rateResult));
    engine::Log::Info("analytics_service: rate_us");
}

void AnalyticsService::PaymentSucceed(const std::string& /*ID*/,
                                      const std::string& /*currencyType*/, float price,
                                      const std::string& /*currency*/) {
    // Only the price reaches the log, in its shortest form: 4.99f is written as 4.99. The other
    // arguments are accepted and ignored.
    engine::Log::Info("analytics_service: payment_succeed " + DefaultNumberFormat(price));
}

// ---- app events ----------------------------------------------------------------------------

void AnalyticsService::LogAchievedLevelEvent(const std::string& level) {
    // Only the presence of a service is tested here, unlike in ReportAppEvent, so a service may
    // receive this call before it is initialised and must cope with that.
    if (_appEvents) {
        _appEvents->LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                                AnalyticsParameters().AddString("fb_level", level));
    }
}

void AnalyticsService::LogInitiatedCheckoutEvent(const std::string& contentId,
                                                 const std::string& contentType, int numItems,
                                                 bool paymentInfoAvailable,
                                                 const std::string& currency, double totalPrice) {
    if (_appEvents) {
        // The total price travels as the event's value, not as a parameter, and is narrowed to
        // float on the way. The payment flag is sent as the integer 1 or 0, not as a boolean.
        _appEvents->LogAppEvent(
            "fb_mobile_initiated_checkout", ToFloat(totalPrice),
            AnalyticsParameters()
                .AddString("fb_content_id", contentId)
                .AddString("fb_content_type", contentType)
                .AddInt("fb_num_items", numItems)
                .AddInt("fb_payment_info_available", paymentInfoAvailable ? 1 : 0)
                .AddString("fb_currency", currency));
    }
}

void AnalyticsService::LogPurchasedEvent(int numItems, const std::string& contentType,
                                         const std::string& contentId, const std::string& currency,
                                         double price) {
    if (_appEvents) {
        // The currency is passed twice, as an argument of the purchase and as the "fb_currency"
        // parameter; a change to one has to be made to the other.
        _appEvents->LogPurchase(ToFloat(price), currency,
                                AnalyticsParameters()
                                    .AddInt("fb_num_items", numItems)
                                    .AddString("fb_content_type", contentType)
                                    .AddString("fb_content_id", contentId)
                                    .AddString("fb_currency", currency));
    }
}

}  // namespace game
