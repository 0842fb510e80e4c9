/*
 * Builds a layout from JSON: the castle first, then platforms, balloons and chests, and last a
 * judgement of the army as a whole. The readers note problems in the shared JsonReader and carry
 * on, so one run can report several faults. A layout is returned even when it is broken, so
 * callers have to ask the reader whether it is good. Head count and placement wait until all
 * fields have read without problems, because they combine values from many of them.
 */
#include "game/match/LevelLayout.h"

#include <sstream>
#include <string>

#include "engine/resources/JsonReader.h"
#include "game/match/LayoutPlacement.h"

namespace game {
namespace {

using Node = engine::JsonReader::Node;

LayoutSlot ReadSlot(engine::JsonReader& reader, const Node& node, int archerModels) {
    LayoutSlot slot;
    slot.position = reader.Vec3(node, "position");
    // Without this field `archerModel` stays unset, which is what marks a slot as empty for the
    // head count and the placement checks.
    if (const auto archer = reader.OptionalField(node, "archer")) {
        // The index must name one of the models: with four of them, 0 to 3 are accepted.
        slot.archerModel = reader.AsInt(*archer, 0, archerModels - 1);
    }
    if (const auto filled = reader.OptionalField(node, "filled")) {
        slot.filled = reader.AsBool(*filled);
    }
    return slot;
}

// The platforms come first: the balloons name them by index.
void ReadFieldProps(engine::JsonReader& reader, const Node& root, int archerModels,
                    const LayoutBounds& bounds, LevelLayout& layout) {
    // A negative limit would turn into a huge size_t here; LayoutBounds::Read asks for counts of
    // at least 0.
    const auto most = [](int count) { return static_cast<std::size_t>(count); };
    if (const auto platforms = reader.OptionalField(root, "platforms")) {
        for (const Node& platform : reader.Elements(*platforms, 0, most(bounds.mostPlatforms))) {
            layout.platforms.push_back(
                LayoutBalloonPlatform::Read(reader, platform, archerModels, bounds));
        }
    }
    // Counted after the platform loop, so that balloons are checked against the platforms just
    // read. In a layout without platforms, each listed balloon is reported.
    const int platformCount = static_cast<int>(layout.platforms.size());
    if (const auto balloons = reader.OptionalField(root, "balloons")) {
        for (const Node& balloon : reader.Elements(*balloons, 0, most(bounds.mostBalloons))) {
            layout.balloons.push_back(LayoutBalloon::Read(reader, balloon, platformCount));
        }
    }
    if (const auto chests = reader.OptionalField(root, "chests")) {
        for (const Node& chest : reader.Elements(*chests, 0, most(bounds.mostChests))) {
            layout.chests.push_back(LayoutChest::Read(reader, chest, bounds));
        }
    }
}

std::string Degrees(const engine::Vector3& angles) {
    std::ostringstream text;
    text << "[" << angles.x << ", " << angles.y << ", " << angles.z << "]";
    return text.str();
}

// The whole army has to be fought within a level: its count, and where each archer stands.
void CheckArmy(engine::JsonReader& reader, const Node& castle, const LevelLayout& layout,
               const LayoutBounds& bounds) {
    // The three outcomes exclude each other. With a limit of 12, a layout of 13 archers gets one
    // line about the count and its positions are not looked at.
    const int archers = layout.ArcherCount();
    if (archers == 0) {
        reader.Problem(castle, "at least one slot with an archer");
    } else if (archers > bounds.mostArchers) {
        reader.Problem(castle,
                       "at most " + std::to_string(bounds.mostArchers) +
                           " archers in the castle and on the platforms",
                       std::to_string(archers));
    } else {
        // The temporary checker lives until the end of this statement, which covers the whole of
        // Check, and the objects it refers to outlive it.
        LayoutPlacement(reader, layout, bounds).Check();
    }
}

// Only `archerModel` decides whether a slot counts; `filled` plays no part.
int SlotArchers(const LayoutCastlePart& part) {
    int archers = 0;
    for (const LayoutSlot& slot : part.slots) {
        archers += slot.archerModel ? 1 : 0;
    }
    return archers;
}

}  // namespace

// Serves castle parts and the parts on platforms alike, so a rule added here applies to both.
LayoutCastlePart LayoutCastlePart::Read(engine::JsonReader& reader, const Node& node,
                                        int archerModels, const LayoutBounds& bounds) {
    LayoutCastlePart part;
    const Node type = reader.Field(node, "type");
    part.type = reader.AsString(type);
    // An empty type is let through without a problem line from this check.
    if (!part.type.empty() && part.type != "storey" && part.type != "block") {
        reader.Problem(type, "\"storey\" or \"block\"");
    }
    part.position = reader.Vec3(node, "position");
    const Node size = reader.Field(node, "size");
    part.size = reader.AsVec3(size, engine::Vector3(1.0f));
    // Tested before the bounds because a default partSize box accepts negative sizes. Only one of
    // the two problems can be reported for a size.
    if (part.size.x <= 0.0f || part.size.y <= 0.0f || part.size.z <= 0.0f) {
        reader.Problem(size, "three sizes above 0");
    } else if (!bounds.partSize.Contains(part.size)) {
        reader.Problem(size, "a size of " + bounds.partSize.Describe());
    }
    if (const auto full = reader.OptionalField(node, "isNotIncrease")) {
        part.isNotIncrease = reader.AsBool(*full);
    }
    const auto mostSlots = static_cast<std::size_t>(bounds.mostSlots);
    // A part may have no slots at all; that the layout has an archer somewhere is checked later
    // over all parts together.
    for (const Node& slot : reader.Elements(reader.Field(node, "slots"), 0, mostSlots)) {
        part.slots.push_back(ReadSlot(reader, slot, archerModels));
    }
    return part;
}

LevelLayout LevelLayout::Read(engine::JsonReader& reader, int archerModels,
                              const LayoutBounds& bounds) {
    LevelLayout layout;
    const Node root = reader.Root();
    layout.name = reader.String(root, "name");
    layout.position = reader.Vec3(root, "position");
    const Node rotation = reader.Field(root, "rotation");
    layout.rotation = reader.AsVec3(rotation);
    // A missing rotation is not measured against the bounds, since the value held then was not
    // authored.
    if (rotation.present() && !bounds.rotation.Contains(layout.rotation)) {
        reader.Problem(rotation, "Euler degrees of " + bounds.rotation.Describe(),
                       Degrees(layout.rotation));
    }
    const Node castle = reader.Field(root, "enemyCastle");
    layout.enemyCastle.position = reader.Vec3(castle, "position");
    const auto mostParts = static_cast<std::size_t>(bounds.mostParts);
    // The castle needs at least one part, whereas platforms, balloons and chests may be missing or
    // empty.
    for (const Node& part : reader.Elements(reader.Field(castle, "parts"), 1, mostParts)) {
        layout.enemyCastle.parts.push_back(
            LayoutCastlePart::Read(reader, part, archerModels, bounds));
    }
    ReadFieldProps(reader, root, archerModels, bounds, layout);
    reader.ReportUnknownFields();
    // What follows needs a whole layout; a broken one was reported already.
    if (reader.ok()) {
        CheckArmy(reader, castle, layout, bounds);
    }
    return layout;
}

// Archers on platforms count like those in the castle: two in the castle and one on a platform
// make 3, and that sum is held against `mostArchers`.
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
