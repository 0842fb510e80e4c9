#pragma once
// The pooled projectile shared by plain arrows, bombs and hammers: launched along its forward
// axis, it turns its nose along its velocity, sticks at the first trigger contact, shakes and
// later switches itself off, which hands it back to the pool. Its damage is DamageDealer's.
// A flight that meets nothing still ends, so its volley can: a projectile that has come to
// rest stays where it is as if stuck, and one still flying after `maxFlightTime` has left the
// field and goes back to the pool at once.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/weapons/ArrowType.h"
#include "game/weapons/PowerUpType.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class MaterialInfoSo;
struct ArrowAnimationSo;
struct ProjectileSettings;

class NormalArrow : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> arrowRb;
    ArrowType arrowType = ArrowType::PlayerArrow;
    bool isCollision = false;  // contacts are handled
    float launchForce = 0.0f;
    bool isLunched = false;
    bool isStopped = false;
    bool isBomb = false;     // the carried power-up is a bomb, not a hammer
    bool isPowerUp = false;  // a power-up is carried
    engine::Ref<engine::GameObject> bomb;
    engine::Ref<engine::GameObject> hammer;
    const ArrowAnimationSo* arrowAnimationSo = nullptr;

    // Wired by the projectile template.
    void SetParts(engine::MeshRenderer& mesh, engine::GameObject& trail,
                  const MaterialInfoSo& materials, const ProjectileSettings& timing);

    void PrepareArrow(ArrowType _arrowType);
    void SetPowerUpArrow(PowerUpType powerUpType);
    void LaunchArrow(float forceValue);
    void LaunchArrow();
    // After an explosion the projectile no longer shows what it carried.
    void DeActiveBombMesh();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ActivateRigidbody();
    void StartFlight();
    // False once the flight has ended without a contact.
    bool FlightGoesOn(const engine::Vector3& velocity);
    void Explode();
    void ShowImpact();
    void WeaponStop();
    engine::Coroutine DeactivateArrowCo(engine::Ref<engine::GameObject> hitObject);
    void SetArrowColor(ArrowType side);
    void DoShakeAnimation();
    void ResetArrowPowerUps();

    engine::Ref<engine::MeshRenderer> meshRenderer;
    const MaterialInfoSo* materialInfoSo = nullptr;
    float arrowCollisionWaitCo = 0.0f;  // seconds a projectile stays stuck outside an archer
    float maxFlightTime = 10.0f;        // game seconds of flight before it has left the field
    float _flightTime = 0.0f;           // since the launch
    float _restTime = 0.0f;             // in a row at rest without a contact
    engine::Ref<engine::GameObject> weaponTrail;
    bool _isWeaponStopCalled = false;
};

}  // namespace game
