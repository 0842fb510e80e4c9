#pragma once
// The ballistic solver of the automatic volley: gives one projectile the launch velocity that
// carries it over an apex and down onto a point just beyond its target archer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Rigidbody;
}

namespace game {

class NormalArrow;

class AutoThrowManager : public engine::Component {
public:
    struct LaunchData {
        LaunchData(const engine::Vector3& initialVelocity, float timeToTarget);

        engine::Vector3 initialVelocity;  // world units per second
        float timeToTarget;               // seconds
    };

    // The aim point lies this far beyond the target along x.
    static constexpr float kAimBeyondTarget = 2.0f;
    // The apex clears the higher of launch point and target by this much.
    static constexpr float kApexClearance = 0.1f;
    // The flight time is drawn within this fraction of the exact one, so a volley spreads.
    static constexpr float kFlightTimeSpread = 0.05f;

    engine::Ref<engine::Rigidbody> arrowRb;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> heightTransform;  // kept for the editor; the solution ignores it
    engine::Ref<engine::Transform> arrowTransform;
    float gravity = 0.0f;  // negative: straight down, as long as the scene's gravity at start
    float height = 0.0f;   // apex parameter of the last throw

    void Start() override;

    // Gives the projectile the velocity of an arc onto the target; false when no arc reaches
    // it, and the projectile's velocity is left as it was. Virtual so that tests can watch
    // which projectile is thrown at which target.
    virtual bool SetUpAutoAim(NormalArrow& _normalArrow, engine::Transform& _targetTransform,
                              engine::Ref<engine::Transform> _heightTransform);

private:
    bool Launch();
    LaunchData CalculateLaunchData() const;
};

}  // namespace game
