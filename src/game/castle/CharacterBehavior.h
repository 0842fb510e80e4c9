#pragma once
// An archer. Its aiming, health, death and rag doll come with the castle subsystem; the match
// flow only counts archers.

#include "engine/core/Component.h"

namespace game {

class CharacterBehavior : public engine::Component {};

}  // namespace game
