// Reading the platforms, balloons and chests of a level layout.

#include <cmath>
#include <string>

#include "engine/resources/JsonReader.h"
#include "game/match/LevelLayout.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

constexpr float kFieldHalfWidth = 200.0f;  // metres, as for the castle
constexpr int kMostPowerUps = 99;          // per chest: more is an authoring slip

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

engine::Vector3 ReadFieldPosition(engine::JsonReader& reader, const Node& node) {
    const Node position = reader.Field(node, "position");
    const engine::Vector3 value = reader.AsVec3(position);
    if (std::abs(value.x) > kFieldHalfWidth) {
        reader.Problem(position, "an x within 200 m of the field's centre");
    }
    return value;
}

}  // namespace

LayoutBalloonPlatform LayoutBalloonPlatform::Read(engine::JsonReader& reader, const Node& node,
                                                  int archerModels) {
    LayoutBalloonPlatform platform;
    platform.position = ReadFieldPosition(reader, node);
    const Node size = reader.Field(node, "size");
    platform.size = reader.AsVec3(size, engine::Vector3(1.0f));
    if (platform.size.x <= 0.0f || platform.size.y <= 0.0f || platform.size.z <= 0.0f) {
        reader.Problem(size, "three sizes above 0");
    }
    platform.explosionRadius = reader.Float(node, "explosionRadius", 0.1f, 100.0f, 1.0f);
    platform.balloonType = ReadBalloonType(reader, node, "balloonType");
    platform.part = LayoutCastlePart::Read(reader, reader.Field(node, "part"), archerModels);
    return platform;
}

LayoutBalloon LayoutBalloon::Read(engine::JsonReader& reader, const Node& node, int platformCount) {
    LayoutBalloon balloon;
    balloon.type = ReadBalloonType(reader, node, "type");
    balloon.position = ReadFieldPosition(reader, node);
    const Node platform = reader.Field(node, "platform");
    // A balloon always carries a platform, whether or not it names one.
    if (platformCount == 0) {
        reader.Problem(platform, "the index of a platform, but the layout has none");
        return balloon;
    }
    balloon.platform = reader.AsInt(platform, 0, platformCount - 1);
    return balloon;
}

LayoutChest LayoutChest::Read(engine::JsonReader& reader, const Node& node) {
    LayoutChest chest;
    chest.position = ReadFieldPosition(reader, node);
    chest.numberOfBombs = reader.Int(node, "numberOfBombs", 0, kMostPowerUps);
    chest.numberOfHammer = reader.Int(node, "numberOfHammer", 0, kMostPowerUps);
    return chest;
}

}  // namespace game
