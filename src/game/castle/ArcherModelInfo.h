#pragma once
// How one archer model of the evolution chain looks and how much health it starts with, as
// authored in assets/config/castle.json.

#include <string>

#include "engine/core/Math.h"

namespace game {

struct ArcherModelInfo {
    enum class Headgear { Hood, Helmet };

    std::string name;
    int levelIndex = 0;
    int health = 1;
    float height = 1.8f;  // metres, feet to crown
    engine::Color skinColor;
    engine::Color clothColor;
    engine::Color headgearColor;
    Headgear headgear = Headgear::Hood;
    float bowLength = 1.0f;  // metres
};

}  // namespace game
