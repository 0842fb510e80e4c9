// Reading the platforms, balloons and chests of a level layout.

#include <string>

#include "engine/resources/JsonReader.h"
#include "game/match/LevelLayout.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

// An unknown name is reported and then read as red, so the caller gets a usable type either way.
// An empty name also becomes red, but without a problem line from here.
BalloonType ReadBalloonType(engine::JsonReader& reader, const Node& node, const char* field) {
    const Node type = reader.Field(node, field);
    const std::string name = reader.AsString(type);
    if (name == "black") {
        return BalloonType::Black;
    }
    if (!name.empty() && name != "red") {
        reader.Problem(type, "\"black\" or \"red\"");
    }
    return BalloonType::Red;
}

}  // namespace

// Where each of them stands is checked with the whole layout (LayoutPlacement).
LayoutBalloonPlatform LayoutBalloonPlatform::Read(engine::JsonReader& reader, const Node& node,
                                                  int archerModels, const LayoutBounds& bounds) {
    LayoutBalloonPlatform platform;
    platform.position = reader.Vec3(node, "position");
    const Node size = reader.Field(node, "size");
    platform.size = reader.AsVec3(size, engine::Vector3(1.0f));
    // Sizes of 0 or below are caught before the bounds are asked, because a default deckSize box
    // would let negative sizes through. The else keeps it to one problem line for each size.
    if (platform.size.x <= 0.0f || platform.size.y <= 0.0f || platform.size.z <= 0.0f) {
        reader.Problem(size, "three sizes above 0");
    } else if (!bounds.deckSize.Contains(platform.size)) {
        reader.Problem(size, "a size of " + bounds.deckSize.Describe());
    }
    platform.explosionRadius = reader.Float(node, "explosionRadius", bounds.leastExplosionRadius,
                                            bounds.mostExplosionRadius, 1.0f);
    platform.balloonType = ReadBalloonType(reader, node, "balloonType");
    // The part on a platform is read just like a castle part, so its slots can hold archers, and
    // those count towards the army.
    platform.part =
        LayoutCastlePart::Read(reader, reader.Field(node, "part"), archerModels, bounds);
    return platform;
}

LayoutBalloon LayoutBalloon::Read(engine::JsonReader& reader, const Node& node, int platformCount) {
    LayoutBalloon balloon;
    balloon.type = ReadBalloonType(reader, node, "type");
    balloon.position = reader.Vec3(node, "position");
    const Node platform = reader.Field(node, "platform");
    // A balloon always carries a platform, whether or not it names one.
    if (platformCount == 0) {
        // With no platforms the highest index would be -1, which leaves no valid range for the
        // AsInt below. Returning here leaves `platform` at its default value.
        reader.Problem(platform, "the index of a platform, but the layout has none");
        return balloon;
    }
    // Indices start at 0, so with three platforms 0 to 2 are accepted. `platformCount` must
    // therefore be the final count, taken after the platforms were read.
    balloon.platform = reader.AsInt(platform, 0, platformCount - 1);
    return balloon;
}

// Both counts have the same limit, applied to each kind separately: with a limit of 99 a chest may
// hold 99 bombs and 99 hammers. The position is only read here, not judged.
LayoutChest LayoutChest::Read(engine::JsonReader& reader, const Node& node,
                              const LayoutBounds& bounds) {
    LayoutChest chest;
    chest.position = reader.Vec3(node, "position");
    chest.numberOfBombs = reader.Int(node, "numberOfBombs", 0, bounds.mostPowerUps);
    chest.numberOfHammer = reader.Int(node, "numberOfHammer", 0, bounds.mostPowerUps);
    return chest;
}

}  // namespace game
