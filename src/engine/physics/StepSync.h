#pragma once
// Brings the Bullet world in line with the scene before a step (and before queries): new and
// removed components, the collision matrix, layers, scale, and poses that game code changed
// since the last write-back. Internal to the physics folder.

namespace engine::physics_detail {

class WorldState;
class ColliderRecord;
class BodyRecord;

class StepSync {
public:
    explicit StepSync(WorldState& state) : state_(state) {}

    // Catches up with the scene, applies pending moves and notes where bodies start the step.
    void BeforeStep();
    void CatchUpWithScene();

private:
    void RefreshAllFilters();
    void CatchUpCollider(ColliderRecord& record);
    void CatchUpBody(BodyRecord& body);
    void ApplyMoves(BodyRecord& body);

    WorldState& state_;
};

}  // namespace engine::physics_detail
