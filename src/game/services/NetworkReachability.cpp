/*
 * Walks the interface list that the system returns and stops at the first entry that is up and not
 * loopback; a failed listing counts as unreachable.
 */
#include "game/services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace game {

bool NetworkReachability::IsReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable;
         entry = entry->ifa_next) {
        reachable = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace game
