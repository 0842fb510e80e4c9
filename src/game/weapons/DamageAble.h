#pragma once
// Health of something that can be hurt: an archer, a building or a piece of ground. An archer
// that reaches 0 dies through its CharacterBehavior; the others only mark themselves dead.

#include "engine/core/Component.h"
#include "game/weapons/IDamageAble.h"

namespace game {

class DamageAble : public engine::Component, public IDamageAble {
public:
    enum class DamageAbleType { Character = 0, Building = 1, Ground = 2 };

    DamageAbleType damageAbleType = DamageAbleType::Character;
    int healthInfo = 0;
    bool isDeath = false;  // once set, stays set

    void GetDamage(int damageAmount) override;
    void GetDamageMax() override;

private:
    void Die();
    void ShakeCamera();
};

}  // namespace game
