#pragma once
// Makes the scene's trajectory preview: the manager with its authored values and templates,
// and the two dot parents at one placement (the origin), both at the scene root.

namespace engine {
class Prefab;
class SceneHost;
}  // namespace engine

namespace game {

class TrajectoryManager;
struct TrajectorySettings;

class TrajectoryBuilder {
public:
    // The templates must outlive the scene.
    static TrajectoryManager& Build(engine::SceneHost& host, const TrajectorySettings& settings,
                                    const engine::Prefab& dotTemplate,
                                    const engine::Prefab& previousDot);
};

}  // namespace game
