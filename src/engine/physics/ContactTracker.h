#pragma once
// Turns the touching pairs found in each step into enter / stay / exit calls, buffered and
// delivered after the step. Internal to the physics folder.
//
// A pair is two colliders, keyed by their record ids. Pairs found this step are compared with
// last step's: new trigger pairs give enter, continuing ones stay, ended ones exit; new solid
// pairs give collision enter. Calls are made in the order the pairs were found (sweeps along a
// path first, in path order), exits before them. Both sides are told.
//
// Handlers may switch objects off or destroy them: a collider that leaves the world has its
// pending calls dropped, and every partner already told of a trigger contact with it gets an
// exit, in the same delivery (or at once when no delivery runs).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Component;
class GameObject;
}  // namespace engine

namespace engine::physics_detail {

class ColliderRecord;

class ContactTracker {
public:
    // Pairs found from here on belong to the new step.
    void BeginStep();
    // `normalOnFirst` points from `second` towards `first`.
    void AddTouch(ColliderRecord& first, ColliderRecord& second, const Vector3& point,
                  const Vector3& normalOnFirst);
    // Compares with the last step and queues the calls.
    void Commit();
    // Delivers the queued calls. A call made while a delivery runs returns at once: the running
    // delivery picks up what was queued.
    void Deliver();
    // The collider leaves the world (or changes between trigger and solid): its pairs end.
    void Forget(const ColliderRecord& record);
    // Drops everything without a call (the world is going).
    void Clear();

    std::size_t pairCount() const { return pairs_.size(); }

private:
    enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    static constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);

    struct Pair {
        std::uint64_t key = 0;
        ColliderRecord* a = nullptr;  // the lower id
        ColliderRecord* b = nullptr;
        std::uint32_t order = 0;
        Vector3 point{0.0f};
        Vector3 normalOnA{0.0f};
        Vector3 velocityA{0.0f};
        Vector3 velocityB{0.0f};
        bool trigger = false;
        bool dead = false;
        bool announced[2] = {false, false};
    };

    struct Event {
        std::uint64_t rank = 0;
        Collider* receiver = nullptr;
        Collider* other = nullptr;
        std::size_t pairIndex = kNoPair;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        Vector3 relativeVelocity{0.0f};
        Kind kind = Kind::TriggerEnter;
        std::uint8_t side = 0;
        bool dead = false;
    };

    void MergeWithLastStep();
    void QueueBothSides(Kind kind, const Pair& pair, std::size_t pairIndex, std::uint32_t order);
    void QueueExit(Collider& receiver, Collider& other, std::uint32_t order);
    void DeliverEvent(std::size_t index);
    void Notify(std::size_t index, GameObject& target);
    static void Call(Component& component, const Event& event);

    std::vector<Pair> pairs_;    // committed, sorted by key
    std::vector<Pair> current_;  // found in this step
    std::vector<Event> events_;
    std::uint32_t nextOrder_ = 0;
    std::uint32_t nextSequence_ = 0;
    bool delivering_ = false;
};

}  // namespace engine::physics_detail
