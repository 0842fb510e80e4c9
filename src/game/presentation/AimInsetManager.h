#pragma once
// While the player aims, a small second view in a corner of the screen shows the far side of
// the field: the enemy castle and, while the dots show, the ground where the previewed flight
// comes down, so the aim can be followed to its target. It draws from a camera of its own,
// never the live virtual camera, which stays the castle view.
//
// The inset looks along +z and backs off until the box around the enemy castle and the
// preview's landing point, grown by the lens's margin, fits its view.
//
// It is laid out like the HUD it sits in, so the UI scale moves and sizes it as it does the
// power-up bar beside it: the lens's rect is read as shares of the HUD canvas's reference
// resolution, in canvas pixels, keeping its margins to the canvas's right and bottom edges;
// where the canvas is too narrow to hold it clear of the bar (a larger UI, a portrait
// window) it narrows, keeping its shape. Without a HUD the rect is shares of the screen.

#include "engine/camera/Camera.h"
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

    static constexpr float kBarGap = 4.0f;  // canvas pixels between the bar and the inset

    // The player's volley is readied and not yet shot, and the castle view is live.
    bool ShouldShow() const;
    // Where the inset goes now, in shares of the screen.
    engine::ViewportRect ScreenRect() const;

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
