#pragma once
// The pooled projectile. Its flight and hits come with the weapons subsystem; the match flow
// only tracks which projectiles are still in play.

#include "engine/core/Component.h"

namespace game {

class NormalArrow : public engine::Component {};

}  // namespace game
