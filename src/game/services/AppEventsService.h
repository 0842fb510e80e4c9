#pragma once
// The outside app-events service as the game sees it: initialised once, told when the app
// is activated, sent named events (with an optional value) and purchases.

#include <functional>
#include <optional>
#include <string>

#include "game/services/AnalyticsParameters.h"

namespace game {

class AppEventsService {
public:
    virtual ~AppEventsService() = default;

    virtual bool IsInitialized() const = 0;
    // Calls onInitComplete once initialisation has ended, whether it succeeded or not
    // (IsInitialized tells which). onHideApp is for services that cover the game with their
    // own screens; it gets whether the game is shown again.
    virtual void Initialize(std::function<void()> onInitComplete,
                            std::function<void(bool isGameShown)> onHideApp) = 0;
    virtual void ActivateApp() = 0;
    // An empty map means no parameters.
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
    virtual void LogPurchase(float amount, const std::string& currency,
                             const AnalyticsParameters& parameters) = 0;
};

}  // namespace game
