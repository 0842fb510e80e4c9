#include "game/aiming/AutoThrowManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/NormalArrow.h"

namespace game {
namespace {

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// An arc is a finite velocity over a flight of finite, positive time. Launch point and target
// level where the apex parameter is 0 give no flight time and an infinite speed; an apex
// below the launch point, no gravity or a point at infinity give no number at all.
bool IsArc(const AutoThrowManager::LaunchData& launchData) {
    const engine::Vector3& velocity = launchData.initialVelocity;
    return std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z) &&
           std::isfinite(launchData.timeToTarget) && launchData.timeToTarget > 0.0f;
}

}  // namespace

AutoThrowManager::LaunchData::LaunchData(const engine::Vector3& initialVelocity, float timeToTarget)
    : initialVelocity(initialVelocity), timeToTarget(timeToTarget) {}

void AutoThrowManager::Start() {
    gravity = -glm::length(engine::Physics::gravity());
}

bool AutoThrowManager::SetUpAutoAim(NormalArrow& _normalArrow, engine::Transform& _targetTransform,
                                    engine::Ref<engine::Transform> _heightTransform) {
    arrowRb = _normalArrow.arrowRb;
    targetTransform = _targetTransform;
    heightTransform = _heightTransform;
    arrowTransform = _normalArrow.transform();
    const float arrowY = arrowTransform->position().y;
    const float targetY = targetTransform->position().y;
    height = (targetY < arrowY ? arrowY : targetY) + kApexClearance;
    return Launch();
}

bool AutoThrowManager::Launch() {
    engine::Physics::SetGravity({0.0f, gravity, 0.0f});
    arrowRb->SetUseGravity(true);
    arrowRb->SetKinematic(false);
    const LaunchData launchData = CalculateLaunchData();
    // No arc reaches the target: the body keeps the velocity it has and the caller is told.
    if (!IsArc(launchData)) {
        return false;
    }
    arrowRb->SetVelocity(launchData.initialVelocity);
    return true;
}

// `height` is the apex's rise above the launch point as the throw set it up: a world height
// plus the clearance, not a difference of heights.
AutoThrowManager::LaunchData AutoThrowManager::CalculateLaunchData() const {
    const engine::Vector3 from = arrowTransform->position();
    const engine::Vector3 to = targetTransform->position();
    const float displacementY = to.y - from.y;
    const float timeUp = std::sqrt(-2.0f * height / gravity);
    const float timeDown = std::sqrt(2.0f * (displacementY - height) / gravity);
    const float exactTime = timeUp + timeDown;
    const float spread = exactTime * kFlightTimeSpread;
    const float time = engine::Random::Range(exactTime - spread, exactTime + spread);
    const float velocityX = (to.x + kAimBeyondTarget - from.x) / time;
    const float velocityZ = (to.z - from.z) / time;
    const float velocityY = std::sqrt(-2.0f * gravity * height) * -Sign(gravity);
    return LaunchData({velocityX, velocityY, velocityZ}, time);
}

}  // namespace game
