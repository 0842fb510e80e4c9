#pragma once
// Writes a level layout as the JSON that LevelLayout::Read takes, formatted for people: two
// spaces of indent, the fields of each element always in the same order, and each slot,
// balloon and chest on a line of its own, so that moving one archer changes one line of a diff.
// Numbers are written as the shortest text that reads back as the same float, so reading what
// was written gives the same layout.

#include <string>

#include "game/match/LevelLayout.h"

namespace game {

class LevelLayoutWriter {
public:
    static std::string Write(const LevelLayout& layout);
};

}  // namespace game
