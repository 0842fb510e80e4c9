#pragma once
// Marks the UI object under which the floating coin labels are placed.

#include "engine/core/Component.h"

namespace game {

class FloatingTextPool : public engine::Component {};

}  // namespace game
