#pragma once
// A marker on the projectiles' pool object; the pooling itself is UniversalPoolManager's.

#include "engine/core/Component.h"

namespace game {

class ArrowPoolManager : public engine::Component {};

}  // namespace game
