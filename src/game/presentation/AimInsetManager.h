#pragma once
// While the player aims, a small second view in a corner of the screen shows the far side of
// the field: the enemy castle and, while the dots show, the ground where the previewed flight
// comes down, so the aim can be followed to its target. It draws from a camera of its own,
// never the live virtual camera, which stays the castle view.
//
// The inset looks along +z and backs off until the box around the enemy castle and the
// preview's landing point, grown by the lens's margin, fits its view.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/CameraSettings.h"

namespace engine {
class Camera;
}

namespace game {

class GameReferenceManager;

class AimInsetManager : public engine::Component {
public:
    AimInsetLens lens;
    engine::Ref<engine::Camera> insetCamera;  // its object is switched on only while shown

    void Start() override;
    void LateUpdate() override;

    // The player's volley is readied and not yet shot, and the castle view is live.
    bool ShouldShow() const;

private:
    struct Box {
        engine::Vector2 min{0.0f};
        engine::Vector2 max{0.0f};
        bool empty = true;
        void Add(engine::Vector2 point);
    };

    void PlaceCamera();
    void AddEnemyCastle(Box& box) const;
    void AddPreviewLanding(Box& box) const;

    engine::Ref<GameReferenceManager> _gameReferenceManager;
};

}  // namespace game
