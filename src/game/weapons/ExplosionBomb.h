#pragma once
// Marks an explosion effect template; it does nothing by itself.

#include "engine/core/Component.h"

namespace game {

class ExplosionBomb : public engine::Component {};

}  // namespace game
