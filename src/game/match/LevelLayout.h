#pragma once
// A level layout as authored in assets/levels/*.json: where the layout stands, and the enemy
// castle's parts with their archer slots. Balloons and chests join the format with their
// subsystem.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/JsonReader.h"

namespace game {

struct LayoutSlot {
    engine::Vector3 position{0.0f};
    std::optional<int> archerModel;  // the archer standing in the slot, by model index; none: empty
    bool filled = false;  // the player's starting army; an enemy slot fills from its archer
};

struct LayoutCastlePart {
    std::string type;  // "storey" or "block"
    engine::Vector3 position{0.0f};
    engine::Vector3 size{1.0f};
    std::vector<LayoutSlot> slots;
    bool isNotIncrease = false;  // counts as full for the Army upgrade from the start

    // Archer models are checked against `archerModels`, the number of models.
    static LayoutCastlePart Read(engine::JsonReader& reader, const engine::JsonReader::Node& node,
                                 int archerModels);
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
    static LevelLayout Read(engine::JsonReader& reader, int archerModels);
    int ArcherCount() const;
};

}  // namespace game
