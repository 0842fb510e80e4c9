/*
 * Reads the limits that level layouts are held to and tests points and sizes against them. A box
 * is taken or refused as a whole: ReadBox checks both corners against the widest range allowed,
 * then their order, and reports the first fault through the reader. In place of a bad box it
 * returns the full range, so callers learn of a fault from the reader's problems and not from the
 * returned value.
 */
#include "game/match/LayoutBounds.h"

#include <sstream>

namespace game {
namespace {

using Node = engine::JsonReader::Node;

constexpr float kFieldHalfWidth = 200.0f;  // metres: what a layout had without a config
constexpr float kFarthest = 1000.0f;       // metres: an area past this is an authoring slip
constexpr float kSmallestSize = 0.01f;     // metres
constexpr int kMostOfAnything = 1000;

// Both ends count as inside. A NaN fails these comparisons, so it is refused like a number out of
// range.
bool Within(const engine::Vector3& value, float lowest, float highest) {
    return value.x >= lowest && value.x <= highest && value.y >= lowest && value.y <= highest &&
           value.z >= lowest && value.z <= highest;
}

std::string Range(float lowest, float highest) {
    std::ostringstream text;
    text << "[x, y, z] of numbers from " << lowest << " to " << highest;
    return text.str();
}

// {"min": [x, y, z], "max": [x, y, z]}, each number from `lowest` to `highest`.
BoundsBox ReadBox(engine::JsonReader& reader, const Node& bounds, const char* name, float lowest,
                  float highest) {
    const Node node = reader.Field(bounds, name);
    const Node minimum = reader.Field(node, "min");
    const Node maximum = reader.Field(node, "max");
    BoundsBox box;
    // The fallback corners are the ends of the range itself, so they pass the checks below and
    // draw no problem of their own.
    box.min = reader.AsVec3(minimum, engine::Vector3(lowest));
    box.max = reader.AsVec3(maximum, engine::Vector3(highest));
    bool good = false;
    // The corners are compared with each other only once both lie in range, so a box draws at most
    // one problem here. For -180 to 180, a max.x of 200 is out of range, while min.x 10 with max.x
    // 5 gets as far as the order test. Equal corners pass and leave a single allowed value on that
    // axis.
    if (!Within(box.min, lowest, highest)) {
        reader.Problem(minimum, Range(lowest, highest));
    } else if (!Within(box.max, lowest, highest)) {
        reader.Problem(maximum, Range(lowest, highest));
    } else if (box.max.x < box.min.x || box.max.y < box.min.y || box.max.z < box.min.z) {
        reader.Problem(maximum, "[x, y, z] none of them below \"min\"");
    } else {
        good = true;
    }
    // One bad number discards both corners, since keeping the good one could still leave an
    // inverted box.
    return good ? box : BoundsBox{engine::Vector3(lowest), engine::Vector3(highest)};
}

}  // namespace

// The faces belong to the box. A default box runs over the whole float range, so it holds every
// finite point.
bool BoundsBox::Contains(const engine::Vector3& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
           point.z >= min.z && point.z <= max.z;
}

std::string BoundsBox::Describe() const {
    std::ostringstream text;
    text << "x " << min.x << " to " << max.x << ", y " << min.y << " to " << max.y << ", z "
         << min.z << " to " << max.z;
    return text.str();
}

LayoutBounds::LayoutBounds() {
    // Only x is narrowed; y and z keep the default box's full range.
    fieldArea.min.x = -kFieldHalfWidth;
    fieldArea.max.x = kFieldHalfWidth;
}

// A bad field keeps the value of a layout without a config, so the layouts still say what is
// wrong with them and nothing else.
LayoutBounds LayoutBounds::Read(engine::JsonReader& reader, const Node& node) {
    const LayoutBounds open;
    LayoutBounds bounds;
    bounds.rotation = ReadBox(reader, node, "rotation", -180.0f, 180.0f);
    bounds.archerArea = ReadBox(reader, node, "archerArea", -kFarthest, kFarthest);
    bounds.fieldArea = ReadBox(reader, node, "fieldArea", -kFarthest, kFarthest);
    bounds.partSize = ReadBox(reader, node, "partSize", kSmallestSize, kFarthest);
    bounds.deckSize = ReadBox(reader, node, "deckSize", kSmallestSize, kFarthest);
    const Node radius = reader.Field(node, "explosionRadius");
    bounds.leastExplosionRadius =
        reader.Float(radius, "min", kSmallestSize, kFarthest, open.leastExplosionRadius);
    const Node mostRadius = reader.Field(radius, "max");
    bounds.mostExplosionRadius =
        reader.AsFloat(mostRadius, kSmallestSize, kFarthest, open.mostExplosionRadius);
    // Each radius was checked against the range alone, so their order needs this test. Equal radii
    // are accepted and allow exactly one size.
    if (bounds.mostExplosionRadius < bounds.leastExplosionRadius) {
        reader.Problem(mostRadius, "a number not below \"min\"");
    }
    // The least value is 1 for parts, slots and archers, because a playable layout needs an archer
    // in a slot of a part. The other kinds may be ruled out with 0.
    const auto count = [&](const char* name, int least, int fallback) {
        return reader.Int(node, name, least, kMostOfAnything, fallback);
    };
    bounds.mostParts = count("mostParts", 1, open.mostParts);
    bounds.mostSlots = count("mostSlots", 1, open.mostSlots);
    bounds.mostPlatforms = count("mostPlatforms", 0, open.mostPlatforms);
    bounds.mostBalloons = count("mostBalloons", 0, open.mostBalloons);
    bounds.mostChests = count("mostChests", 0, open.mostChests);
    bounds.mostArchers = count("mostArchers", 1, open.mostArchers);
    bounds.mostPowerUps = count("mostPowerUps", 0, open.mostPowerUps);
    return bounds;
}

}  // namespace game
