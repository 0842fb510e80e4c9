#pragma once
// Builds the cameras of the game scene and puts them in the registry: the main camera with
// the brain that gives it the live virtual camera's view, the four virtual cameras with their
// target groups, and the camera manager with the opening pan on one object.

namespace engine {
class SceneHost;
}

namespace game {

class GameReferenceManager;
struct CameraSettings;

class CameraRigBuilder {
public:
    static void Build(engine::SceneHost& host, const CameraSettings& settings,
                      GameReferenceManager& registry);
};

}  // namespace game
