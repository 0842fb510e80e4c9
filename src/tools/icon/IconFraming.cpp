/*
 * Collects the player castle's archers, picks the one farthest along x, switches off the others
 * and sets the camera by fixed offsets from its feet. With no castle or no archer it returns false
 * before it has changed anything.
 */
#include "tools/icon/IconFraming.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/castle/PlayerCastleManager.h"

namespace tools {
namespace {

// From the archer's feet: what the camera looks at (between the archer and the keep) and
// where the camera stands.
const engine::Vector3 kLookAtFromFeet{-1.3f, 1.3f, 0.0f};
// This is 0.8 below the point looked at and about 12.5 away from it. Distance and kFieldOfView
// belong together: a camera farther off needs a narrower view to keep the archer's size.
const engine::Vector3 kCameraFromFeet{9.0f, 0.5f, -7.0f};
constexpr float kFieldOfView = 17.0f;

std::vector<engine::GameObject*> PlayerArchers() {
    std::vector<engine::GameObject*> archers;
    if (const game::PlayerCastleManager* castle = game::PlayerCastleManager::Instance.Get()) {
        for (const auto& archer : castle->characterBehaviors) {
            if (game::CharacterBehavior* behaviour = archer.Get()) {
                archers.push_back(&behaviour->gameObject());
            }
        }
    }
    return archers;
}

// The one nearest the enemy.
engine::GameObject* Front(const std::vector<engine::GameObject*>& archers) {
    engine::GameObject* front = nullptr;
    for (engine::GameObject* archer : archers) {
        // Strictly greater, so the first of several at the same x stays.
        if (front == nullptr ||
            archer->transform().position().x > front->transform().position().x) {
            front = archer;
        }
    }
    return front;
}

}  // namespace

bool FrameFrontArcher(engine::Camera& camera) {
    const std::vector<engine::GameObject*> archers = PlayerArchers();
    engine::GameObject* front = Front(archers);
    if (front == nullptr) {
        return false;
    }
    for (engine::GameObject* archer : archers) {
        archer->SetActive(archer == front);
    }
    const engine::Vector3 feet = front->transform().position();
    engine::Transform& eye = camera.gameObject().transform();
    eye.SetPosition(feet + kCameraFromFeet);
    // Comes after SetPosition, since the direction depends on where the camera stands.
    eye.LookAt(feet + kLookAtFromFeet);
    camera.fieldOfView = kFieldOfView;
    return true;
}

}  // namespace tools
