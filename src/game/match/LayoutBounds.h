#pragma once
// What a level layout may hold and where, so that every layout the game accepts can be played
// to a result. Authored in the "layoutBounds" section of config/levels.json:
//
//   "rotation":   {"min": [x, y, z], "max": [x, y, z]}  the layout's Euler degrees
//   "archerArea": {"min": [x, y, z], "max": [x, y, z]}  where an enemy archer may stand
//   "fieldArea":  {"min": [x, y, z], "max": [x, y, z]}  the castle, its parts and empty slots,
//                                                       platforms, balloons and chests
//   "partSize", "deckSize": {"min": [w, h, d], "max": [w, h, d]}  castle parts, platform decks
//   "explosionRadius": {"min": r, "max": r}             of a platform
//   "mostParts", "mostSlots" (per part), "mostPlatforms", "mostBalloons", "mostChests",
//   "mostArchers" (the whole enemy army), "mostPowerUps" (of each kind, per chest)
//
// The areas are in the field's frame, after the layout's own position and turn: the shots fly
// in the plane z = 0 from the player's castle at negative x, so an archer off that plane, out
// of the player's reach or below the ground could never be hit and the level would not end.

#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/JsonReader.h"

namespace game {

struct BoundsBox {
    engine::Vector3 min{-std::numeric_limits<float>::max()};
    engine::Vector3 max{std::numeric_limits<float>::max()};

    bool Contains(const engine::Vector3& point) const;
    // "x 15 to 36, y 0 to 9, z -0.25 to 0.25"
    std::string Describe() const;
};

struct LayoutBounds {
    // Without a config, the checks the layouts always had: an x within 200 m of the centre,
    // sizes above 0, and no counts beyond what the readers take.
    LayoutBounds();

    BoundsBox rotation;
    BoundsBox archerArea;
    BoundsBox fieldArea;
    BoundsBox partSize;
    BoundsBox deckSize;
    float leastExplosionRadius = 0.1f;
    float mostExplosionRadius = 100.0f;
    int mostParts = std::numeric_limits<int>::max();
    int mostSlots = std::numeric_limits<int>::max();
    int mostPlatforms = std::numeric_limits<int>::max();
    int mostBalloons = std::numeric_limits<int>::max();
    int mostChests = std::numeric_limits<int>::max();
    int mostArchers = std::numeric_limits<int>::max();
    int mostPowerUps = 99;

    // Reads the section at `node`, one problem line for each bad field.
    static LayoutBounds Read(engine::JsonReader& reader, const engine::JsonReader::Node& node);
};

}  // namespace game
