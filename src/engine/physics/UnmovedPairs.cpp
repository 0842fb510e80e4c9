#include "engine/physics/UnmovedPairs.h"

#include <cstdint>

namespace engine::physics_detail {
namespace {

bool HasNoBody(const btCollisionObject& object) {
    return btRigidBody::upcast(&object) == nullptr;
}

// Both objects' update revisions (bumped by every new pose or shape), as the pair keeps them.
std::uintptr_t Revisions(const btCollisionObject& first, const btCollisionObject& second) {
    const auto low = static_cast<std::uint32_t>(first.getUpdateRevisionInternal());
    const auto high = static_cast<std::uint32_t>(second.getUpdateRevisionInternal());
    return static_cast<std::uintptr_t>((static_cast<std::uint64_t>(high) << 32U) | low);
}

}  // namespace

void NearCallbackSkippingUnmovedPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    static_assert(sizeof(std::uintptr_t) >= sizeof(std::uint64_t));
    const auto& first = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& second = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!HasNoBody(first) || !HasNoBody(second)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // A new pair starts with 0 here, and objects in the world have revisions above 0.
    const std::uintptr_t revisions = Revisions(first, second);
    if (pair.m_algorithm != nullptr &&
        reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1) == revisions) {
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (pair.m_algorithm != nullptr) {
        pair.m_internalInfo1 = reinterpret_cast<void*>(revisions);
    }
}

}  // namespace engine::physics_detail
