#include "game/match/LevelLayout.h"

#include "engine/resources/JsonReader.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

constexpr float kFieldHalfWidth = 200.0f;  // metres: anything farther is an authoring slip

LayoutSlot ReadSlot(engine::JsonReader& reader, const Node& node, int archerModels) {
    LayoutSlot slot;
    slot.position = reader.Vec3(node, "position");
    if (const auto archer = reader.OptionalField(node, "archer")) {
        slot.archerModel = reader.AsInt(*archer, 0, archerModels - 1);
    }
    if (const auto filled = reader.OptionalField(node, "filled")) {
        slot.filled = reader.AsBool(*filled);
    }
    return slot;
}

// The platforms come first: the balloons name them by index.
void ReadFieldProps(engine::JsonReader& reader, const Node& root, int archerModels,
                    LevelLayout& layout) {
    if (const auto platforms = reader.OptionalField(root, "platforms")) {
        for (const Node& platform : reader.Elements(*platforms)) {
            layout.platforms.push_back(LayoutBalloonPlatform::Read(reader, platform, archerModels));
        }
    }
    const int platformCount = static_cast<int>(layout.platforms.size());
    if (const auto balloons = reader.OptionalField(root, "balloons")) {
        for (const Node& balloon : reader.Elements(*balloons)) {
            layout.balloons.push_back(LayoutBalloon::Read(reader, balloon, platformCount));
        }
    }
    if (const auto chests = reader.OptionalField(root, "chests")) {
        for (const Node& chest : reader.Elements(*chests)) {
            layout.chests.push_back(LayoutChest::Read(reader, chest));
        }
    }
}

int SlotArchers(const LayoutCastlePart& part) {
    int archers = 0;
    for (const LayoutSlot& slot : part.slots) {
        archers += slot.archerModel ? 1 : 0;
    }
    return archers;
}

}  // namespace

LayoutCastlePart LayoutCastlePart::Read(engine::JsonReader& reader, const Node& node,
                                        int archerModels) {
    LayoutCastlePart part;
    const Node type = reader.Field(node, "type");
    part.type = reader.AsString(type);
    if (!part.type.empty() && part.type != "storey" && part.type != "block") {
        reader.Problem(type, "\"storey\" or \"block\"");
    }
    part.position = reader.Vec3(node, "position");
    const Node size = reader.Field(node, "size");
    part.size = reader.AsVec3(size, engine::Vector3(1.0f));
    if (part.size.x <= 0.0f || part.size.y <= 0.0f || part.size.z <= 0.0f) {
        reader.Problem(size, "three sizes above 0");
    }
    if (const auto full = reader.OptionalField(node, "isNotIncrease")) {
        part.isNotIncrease = reader.AsBool(*full);
    }
    for (const Node& slot : reader.Elements(reader.Field(node, "slots"))) {
        part.slots.push_back(ReadSlot(reader, slot, archerModels));
    }
    return part;
}

LevelLayout LevelLayout::Read(engine::JsonReader& reader, int archerModels) {
    LevelLayout layout;
    const Node root = reader.Root();
    layout.name = reader.String(root, "name");
    layout.position = reader.Vec3(root, "position");
    layout.rotation = reader.Vec3(root, "rotation");
    const Node castle = reader.Field(root, "enemyCastle");
    const Node castlePosition = reader.Field(castle, "position");
    layout.enemyCastle.position = reader.AsVec3(castlePosition);
    if (std::abs(layout.enemyCastle.position.x) > kFieldHalfWidth) {
        reader.Problem(castlePosition, "an x within 200 m of the field's centre");
    }
    for (const Node& part : reader.Elements(reader.Field(castle, "parts"), 1)) {
        layout.enemyCastle.parts.push_back(LayoutCastlePart::Read(reader, part, archerModels));
    }
    ReadFieldProps(reader, root, archerModels, layout);
    if (reader.ok() && layout.ArcherCount() == 0) {
        reader.Problem(castle, "at least one slot with an archer");
    }
    return layout;
}

int LevelLayout::ArcherCount() const {
    int archers = 0;
    for (const LayoutCastlePart& part : enemyCastle.parts) {
        archers += SlotArchers(part);
    }
    for (const LayoutBalloonPlatform& platform : platforms) {
        archers += SlotArchers(platform.part);
    }
    return archers;
}

}  // namespace game
