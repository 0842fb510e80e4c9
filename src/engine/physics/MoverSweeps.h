#pragma once
// After a step: moves every trigger to where its transform now is, sweeping its shape from its
// previous pose, and sweeps the solid parts of bodies that moved farther than their thinnest
// part, so that what a fast mover crossed during the step is reported in that step, in the
// order met. Teleported bodies do not sweep. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class WorldState;
class ColliderRecord;
class BodyRecord;

class MoverSweeps {
public:
    explicit MoverSweeps(WorldState& state) : state_(state) {}

    void Run();

private:
    void MoveTrigger(ColliderRecord& trigger);
    void SweepBody(BodyRecord& body);
    void Sweep(ColliderRecord& mover, const btCollisionObject& moverObject, const btTransform& from,
               const btTransform& to);

    WorldState& state_;
};

}  // namespace engine::physics_detail
