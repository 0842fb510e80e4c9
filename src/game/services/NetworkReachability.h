#pragma once
// Whether the device can reach any network at all, for the "connection" parameter of the
// advert events.

namespace game {

class NetworkReachability {
public:
    NetworkReachability() = delete;

    // True when any network interface other than loopback is up.
    static bool IsReachable();
};

}  // namespace game
