#pragma once
// A balloon holding up a platform. An arrow that enters it bursts it: every living archer on
// the platform's castle part dies, the strap goes, the arrow vanishes without sticking, the
// platform starts to fall and the burst effect of the balloon's type plays.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/BalloonType.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class BalloonPlatformManager;
class CastlePart;

class BalloonBehaviourManager : public engine::Component {
public:
    engine::Ref<BalloonPlatformManager> balloonPlatformManager;
    engine::Ref<CastlePart> castlePart;  // its archers die with the burst
    BalloonType balloonType = BalloonType::Red;

    // Wired by the balloon's template.
    void SetBelt(engine::GameObject& strap) { belt = strap; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void KillArchers();

    engine::Ref<engine::GameObject> belt;
};

}  // namespace game
