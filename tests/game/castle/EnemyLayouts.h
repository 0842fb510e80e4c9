#pragma once
// A small enemy castle: one storey at x = 20 with two archers of the first model.

#include "game/match/LevelLayout.h"

namespace castle_doubles {

inline game::LevelLayout TwoArcherLayout() {
    game::LevelLayout layout;
    layout.name = "two archers";
    layout.enemyCastle.position = {20.0f, 0.0f, 0.0f};
    game::LayoutCastlePart storey;
    storey.type = "storey";
    storey.size = {4.0f, 2.0f, 2.0f};
    for (float x : {-1.0f, 1.0f}) {
        game::LayoutSlot slot;
        slot.position = {x, 2.0f, 0.0f};
        slot.archerModel = 0;
        storey.slots.push_back(slot);
    }
    layout.enemyCastle.parts.push_back(storey);
    return layout;
}

}  // namespace castle_doubles
