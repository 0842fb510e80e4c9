#pragma once
// The one way anything is hurt: a plain hit takes points, an explosion kills at once.

namespace game {

class IDamageAble {
public:
    virtual ~IDamageAble() = default;
    virtual void GetDamage(int damageAmount) = 0;
    virtual void GetDamageMax() = 0;
};

}  // namespace game
