#pragma once
// How one archer model of the evolution chain looks and how much health it starts with, as
// authored in assets/config/castle.json. The headgear and what the archer carries on its back
// give each model an outline of its own, so the chain reads at a glance.

#include <string>

#include "engine/core/Math.h"

namespace game {

struct ArcherModelInfo {
    enum class Headgear { Hood, Hat, Helmet, CrestedHelmet };
    enum class Back { None, Quiver, Cape, Shield };

    std::string name;
    int levelIndex = 0;
    int health = 1;
    float height = 1.8f;  // metres, feet to crown
    engine::Color skinColor;
    engine::Color clothColor;
    engine::Color headgearColor;
    Headgear headgear = Headgear::Hood;
    Back back = Back::None;
    float bowLength = 1.0f;  // metres
};

}  // namespace game
