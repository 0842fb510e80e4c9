/*
 * Each frame decides whether the aiming inset is shown and, if so, points its camera at what
 * matters on the enemy's side. The enemy castle's parts and the preview's landing point are
 * gathered into one box in world x and y, and the camera is moved back until that box fits. The
 * screen area is worked out separately, in canvas pixels, and turned into shares of the screen at
 * the end. Start must have fetched the registry before anything is shown.
 */
#include "game/presentation/AimInsetManager.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CastlePart.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"

namespace game {
namespace {

constexpr float kGroundHeight = 0.0f;

}  // namespace

// The first point sets both corners; otherwise the zero defaults would stretch the box to the
// world origin.
void AimInsetManager::Box::Add(engine::Vector2 point) {
    min = empty ? point : glm::min(min, point);
    max = empty ? point : glm::max(max, point);
    empty = false;
}

void AimInsetManager::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
}

// The pointers are tested before the conditions that read through them, so a scene lacking one of
// these parts simply shows no inset.
bool AimInsetManager::ShouldShow() const {
    if (!_gameReferenceManager) {
        return false;
    }
    const GameReferenceManager& registry = *_gameReferenceManager;
    const LevelManager* level = registry.levelManager.Get();
    const InputSystemManager* aiming = registry.inputSystemManager.Get();
    const engine::VirtualCamera* castleView = registry.platformVirtualCameraPlatform.Get();
    return level != nullptr && aiming != nullptr && castleView != nullptr &&
           registry.enemyCastleManager && level->isPlayerInput &&
           aiming->playTurn == PlayTurn::PlayerTurn && castleView->gameObject().activeInHierarchy();
}

// After the dots have moved this frame, so the inset frames where they are now.
void AimInsetManager::LateUpdate() {
    if (!insetCamera) {
        return;
    }
    const bool show = ShouldShow();
    engine::GameObject& cameraObject = insetCamera->gameObject();
    if (cameraObject.activeSelf() != show) {
        cameraObject.SetActive(show);
    }
    if (show) {
        PlaceCamera();
    }
}

void AimInsetManager::PlaceCamera() {
    Box box;
    AddEnemyCastle(box);
    AddPreviewLanding(box);
    // With nothing to frame, the camera keeps its last pose and lens.
    if (box.empty) {
        return;
    }
    engine::Camera& camera = *insetCamera;
    camera.fieldOfView = lens.fieldOfView;
    camera.rect = ScreenRect();
    const engine::Vector2 half = (box.max - box.min) * 0.5f + engine::Vector2(lens.margin);
    const engine::Vector2 centre = (box.max + box.min) * 0.5f;
    // Half the height seen at distance 1. At a 60 degree field of view it is about 0.577, so a
    // half height of 10 needs a distance of 17.3, and a half width of 20 at aspect 2 needs the
    // same; the largest demand wins.
    const float slope = std::tan(0.5f * glm::radians(lens.fieldOfView));
    const float distance =
        std::max({lens.minimumDistance, half.y / slope, half.x / (slope * camera.aspect())});
    // The distance is measured from the plane z = 0, where the box is taken to lie; zero rotation
    // makes the camera look along +z at it.
    camera.transform().SetPosition({centre.x, centre.y, -distance});
    camera.transform().SetEulerAngles(engine::Vector3(0.0f));
}

engine::ViewportRect AimInsetManager::ScreenRect() const {
    const engine::ViewportRect shares{lens.rect.x, lens.rect.y, lens.rect.z, lens.rect.w};
    const engine::UIView* bar =
        _gameReferenceManager ? _gameReferenceManager->powerUpView.Get() : nullptr;
    const auto* canvas = bar != nullptr ? bar->GetComponentInParent<engine::Canvas>() : nullptr;
    const auto* barRect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    // Also covers a window of no size, which would otherwise lead to a division by zero below.
    if (canvas == nullptr || barRect == nullptr || screenWidth < 1.0f || screenHeight < 1.0f) {
        return shares;
    }
    const engine::Vector2 reference = canvas->referenceResolution;
    const engine::Vector2 size = canvas->size();
    float width = shares.width * reference.x;
    float height = shares.height * reference.y;
    const float right = (1.0f - shares.x - shares.width) * reference.x;
    const engine::Rect barArea = barRect->worldRect();
    // The width left between the bar and the right margin. On a canvas and reference 1000 wide, a
    // rect with x 0.68 and width 0.3 wants 300 and a margin of 20; a bar ending at 700 leaves 276,
    // so a height of 150 shrinks to 138.
    const float room = size.x - right - (barArea.x + barArea.width) - kBarGap;
    if (width > room) {
        // Height goes first, as it needs the old width for the ratio. The floor of 1 keeps both
        // sizes positive when the bar leaves no room.
        height *= std::max(room, 1.0f) / width;
        width = std::max(room, 1.0f);
    }
    // Placed from the canvas's actual right edge, so the authored right margin holds even when the
    // canvas is wider than its reference.
    const engine::Rect inset =
        canvas->CanvasToScreen({size.x - right - width, shares.y * reference.y, width, height});
    return {inset.x / screenWidth, inset.y / screenHeight, inset.width / screenWidth,
            inset.height / screenHeight};
}

// Each standing part's preview box, the shape the dots meet.
void AimInsetManager::AddEnemyCastle(Box& box) const {
    for (const engine::Ref<CastlePart>& part :
         _gameReferenceManager->enemyCastleManager->castleParts) {
        // Parts that are gone or switched off are left out, so the view closes in on what remains
        // of the castle.
        if (!part || !part->dotCollider || !part->gameObject().activeInHierarchy()) {
            continue;
        }
        const engine::Transform& collider = *part->dotCollider;
        const auto* shape = collider.gameObject().GetComponent<engine::BoxCollider>();
        if (shape == nullptr) {
            continue;
        }
        const engine::Vector3 centre = collider.TransformPoint(shape->center());
        // Scaled but not rotated: the box is taken as lined up with the world axes, so two
        // opposite corners are enough.
        const engine::Vector3 half = shape->size() * collider.lossyScale() * 0.5f;
        box.Add({centre.x - half.x, centre.y - half.y});
        box.Add({centre.x + half.x, centre.y + half.y});
    }
}

// The last dot still above the ground, shown or not: the dots run on past what is drawn.
void AimInsetManager::AddPreviewLanding(Box& box) const {
    const TrajectoryManager* trajectory = _gameReferenceManager->trajectoryManager.Get();
    // While the dots are hidden, the castle alone sets the framing.
    if (trajectory == nullptr || !trajectory->dotsParent || !trajectory->dotsParent->activeSelf()) {
        return;
    }
    const engine::Transform* landing = nullptr;
    // Relies on the children being in flight order. With heights 3, 1, -2 the second dot is kept
    // and the walk stops; if the first is already below ground, nothing is added.
    for (const engine::Transform* dot : trajectory->dotsParent->transform().children()) {
        if (dot->position().y < kGroundHeight) {
            break;
        }
        landing = dot;
    }
    if (landing != nullptr) {
        // Takes the dot's x but the ground's height, so the ground itself stays in view beneath
        // the last dot.
        box.Add({landing->position().x, kGroundHeight});
    }
}

}  // namespace game
