#pragma once
// After a step: writes the bodies' poses back to their objects, parents first so that a child
// body's local pose is taken against its parent's new pose, then notes every body's chain so
// that only later moves by game code count as teleports. Internal to the physics folder.

namespace engine::physics_detail {

class WorldState;
class BodyRecord;

class PoseWriter {
public:
    explicit PoseWriter(WorldState& state) : state_(state) {}

    void Run();

private:
    static void WriteBack(BodyRecord& body);

    WorldState& state_;
};

}  // namespace engine::physics_detail
