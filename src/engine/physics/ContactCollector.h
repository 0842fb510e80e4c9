#pragma once
// After a step: reads Bullet's contact manifolds (real narrow-phase contact, not bounding-box
// overlap) and hands the touching collider pairs to the contact tracker. Trigger pairs count
// when they overlap; solid pairs when they are within a small slop, so a body resting on the
// ground does not flicker in and out of contact. Internal to the physics folder.

namespace engine::physics_detail {

class WorldState;

class ContactCollector {
public:
    explicit ContactCollector(WorldState& state) : state_(state) {}

    void Run();

private:
    WorldState& state_;
};

}  // namespace engine::physics_detail
