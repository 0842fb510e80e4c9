#pragma once
// Builds a chest of a level layout: a box with a trigger volume and its power-ups.

#include "game/match/LevelLayout.h"
#include "game/weapons/FieldPropLooks.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ChestBoxManager;

class ChestBoxTemplate {
public:
    // `root` becomes the chest, its volume centred on the authored position.
    static ChestBoxManager& Build(engine::GameObject& root, const LayoutChest& authored,
                                  const FieldPropLooks& looks);
};

}  // namespace game
