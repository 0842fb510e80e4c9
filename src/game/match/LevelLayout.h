#pragma once
// A level layout as authored in assets/levels/*.json: where the layout stands, and the enemy
// castle's parts with their archer slots. Balloons and chests join the format with their
// subsystem.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class JsonReader;
}

namespace game {

struct LayoutSlot {
    engine::Vector3 position{0.0f};
    std::optional<int> archerModel;  // the archer standing in the slot, by model index; none: empty
};

struct LayoutCastlePart {
    std::string type;  // "storey" or "block"
    engine::Vector3 position{0.0f};
    engine::Vector3 size{1.0f};
    std::vector<LayoutSlot> slots;
};

struct LayoutCastle {
    engine::Vector3 position{0.0f};
    std::vector<LayoutCastlePart> parts;
};

struct LevelLayout {
    std::string name;
    engine::Vector3 position{0.0f};
    engine::Vector3 rotation{0.0f};  // Euler degrees
    LayoutCastle enemyCastle;

    // Reads and checks a layout; problems go to the reader's list, one line each.
    static LevelLayout Read(engine::JsonReader& reader);
    int ArcherCount() const;
};

}  // namespace game
