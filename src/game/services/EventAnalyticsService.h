#pragma once
// The outside event-analytics service as the game sees it: events are queued, then sent.

#include <string>

#include "game/services/AnalyticsParameters.h"

namespace game {

class EventAnalyticsService {
public:
    virtual ~EventAnalyticsService() = default;

    virtual void ReportEvent(const std::string& eventName,
                             const AnalyticsParameters& parameters) = 0;
    virtual void SendBufferedEvents() = 0;
};

}  // namespace game
