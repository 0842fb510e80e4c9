#pragma once
// Places every collider (static, trigger, part of a body), rebuilds the compounds of bodies
// whose parts changed and forms the joints that can form. Runs before a step and before any
// call that needs the Bullet state, whenever registrations or shapes changed. Calls no game
// code: trigger contacts it ends are queued and delivered afterwards. Internal to the physics
// folder.

namespace engine::physics_detail {

class WorldState;
class ColliderRecord;
class BodyRecord;

class StructureResolver {
public:
    explicit StructureResolver(WorldState& state) : state_(state) {}

    void Run();
    void RebuildBody(BodyRecord& body);

private:
    void PlaceCollider(ColliderRecord& record);
    BodyRecord* BodyFor(const ColliderRecord& record) const;
    void Unplace(ColliderRecord& record);
    void FormJoints();

    WorldState& state_;
};

}  // namespace engine::physics_detail
