#pragma once
// A level layout as authored in assets/levels/*.json: where the layout stands, the enemy
// castle's parts with their archer slots, and what stands between the castles: platforms
// hanging from balloons, each carrying a castle part with archers, and chests.
//
//   "platforms": [ { "position": [x, y, z], "size": [w, h, d], "explosionRadius": r,
//                    "balloonType": "black" | "red", "part": { a castle part } } ],
//   "balloons":  [ { "type": "black" | "red", "position": [x, y, z], "platform": index } ],
//   "chests":    [ { "position": [x, y, z], "numberOfBombs": n, "numberOfHammer": n } ]
//
// Positions are in the layout's frame; a platform's position is the middle of its deck's top,
// and its part stands at the part's own position from there. The three lists may be left out.
// Every field not named here is a problem, and so is anything outside the layout bounds
// (LayoutBounds.h): a layout that reads without problems can be played to a result.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/JsonReader.h"
#include "game/match/LayoutBounds.h"
#include "game/weapons/BalloonType.h"

namespace game {

struct LayoutSlot {
    engine::Vector3 position{0.0f};
    std::optional<int> archerModel;  // the archer standing in the slot, by model index; none: empty
    bool filled = false;  // the player's starting army; an enemy slot fills from its archer

    bool operator==(const LayoutSlot&) const = default;
};

struct LayoutCastlePart {
    std::string type;  // "storey" or "block"
    engine::Vector3 position{0.0f};
    engine::Vector3 size{1.0f};
    std::vector<LayoutSlot> slots;
    bool isNotIncrease = false;  // counts as full for the Army upgrade from the start

    bool operator==(const LayoutCastlePart&) const = default;

    // Archer models are checked against `archerModels`, the number of models; the size and
    // the number of slots against `bounds`.
    static LayoutCastlePart Read(engine::JsonReader& reader, const engine::JsonReader::Node& node,
                                 int archerModels, const LayoutBounds& bounds = LayoutBounds());
};

struct LayoutCastle {
    engine::Vector3 position{0.0f};
    std::vector<LayoutCastlePart> parts;

    bool operator==(const LayoutCastle&) const = default;
};

struct LayoutBalloonPlatform {
    engine::Vector3 position{0.0f};
    engine::Vector3 size{1.0f};  // the deck
    float explosionRadius = 1.0f;
    BalloonType balloonType = BalloonType::Red;  // picks the explosion's effect
    LayoutCastlePart part;

    bool operator==(const LayoutBalloonPlatform&) const = default;
    static LayoutBalloonPlatform Read(engine::JsonReader& reader,
                                      const engine::JsonReader::Node& node, int archerModels,
                                      const LayoutBounds& bounds = LayoutBounds());
};

struct LayoutBalloon {
    BalloonType type = BalloonType::Red;
    engine::Vector3 position{0.0f};
    int platform = 0;  // index into the layout's platforms

    bool operator==(const LayoutBalloon&) const = default;

    static LayoutBalloon Read(engine::JsonReader& reader, const engine::JsonReader::Node& node,
                              int platformCount);
};

struct LayoutChest {
    engine::Vector3 position{0.0f};
    int numberOfBombs = 0;
    int numberOfHammer = 0;

    bool operator==(const LayoutChest&) const = default;

    static LayoutChest Read(engine::JsonReader& reader, const engine::JsonReader::Node& node,
                            const LayoutBounds& bounds = LayoutBounds());
};

struct LevelLayout {
    std::string name;
    engine::Vector3 position{0.0f};
    engine::Vector3 rotation{0.0f};  // Euler degrees
    LayoutCastle enemyCastle;
    std::vector<LayoutBalloonPlatform> platforms;
    std::vector<LayoutBalloon> balloons;
    std::vector<LayoutChest> chests;

    bool operator==(const LevelLayout&) const = default;

    // Reads and checks a layout, the whole file: problems go to the reader's list, one line
    // each. Without `bounds` only the checks every layout needs are made.
    static LevelLayout Read(engine::JsonReader& reader, int archerModels,
                            const LayoutBounds& bounds = LayoutBounds());
    // The enemy's whole army: the castle's archers and those on platforms.
    int ArcherCount() const;
};

}  // namespace game
