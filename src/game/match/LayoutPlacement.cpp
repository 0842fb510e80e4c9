/*
 * Tests a parsed layout in two frames: points against the allowed areas in field coordinates, and
 * archers against walls in the layout's own coordinates, where the wall boxes stay aligned with
 * the axes. The constructor turns the castle and platform parts into walls once; Check then walks
 * the JSON nodes beside the parsed structures, so that a fault is reported at its authored field.
 * Reader, layout and bounds are held by reference and must outlive the object. The layout must not
 * change between construction and Check, or the walls no longer match it.
 */
#include "game/match/LayoutPlacement.h"

#include <sstream>
#include <string>
#include <vector>

#include "game/match/LayoutBounds.h"
#include "game/match/LevelLayout.h"

namespace game {
namespace {

// Metres above its slot: an archer whose middle is inside a wall cannot be hit, nor one
// whose body a wall nearer the player covers (the automatic volley throws at the archers on
// low arcs). The shortest archer stands 1.6 m.
constexpr float kBodyMiddle = 0.8f;
constexpr float kBodyHeight = 1.6f;
constexpr float kLedge = 0.05f;  // a wall this little above the feet hides nothing

std::string Point(const engine::Vector3& point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ", " << point.z << ") in the field";
    return text.str();
}

}  // namespace

LayoutPlacement::LayoutPlacement(engine::JsonReader& reader, const LevelLayout& layout,
                                 const LayoutBounds& bounds)
    : reader_(reader),
      layout_(layout),
      bounds_(bounds),
      turn_(engine::math::Euler(layout.rotation)) {
    const auto addWall = [this](const LayoutCastlePart& part, const engine::Vector3& base,
                                std::string path, bool hangs) {
        // A part's position is the middle of its bottom face, so the centre lies half the height
        // above it: a part 3 m high at y 0 gets its centre at 1.5 and spans 0 to 3.
        const engine::Vector3 half = part.size * 0.5f;
        walls_.push_back({base + part.position + engine::Vector3(0.0f, half.y, 0.0f), half,
                          std::move(path), hangs});
    };
    for (std::size_t i = 0; i < layout.enemyCastle.parts.size(); ++i) {
        addWall(layout.enemyCastle.parts[i], layout.enemyCastle.position,
                "enemyCastle.parts[" + std::to_string(i) + "]", false);
    }
    // Platform parts become walls too, so that an archer inside one is found, but the hanging flag
    // keeps them out of WallInFront.
    for (std::size_t i = 0; i < layout.platforms.size(); ++i) {
        addWall(layout.platforms[i].part, layout.platforms[i].position,
                "platforms[" + std::to_string(i) + "].part", true);
    }
}

// Compares the distance from each wall's centre with its half size on every axis. The test is
// strict, so a point exactly on a face is outside. The first match in building order is returned,
// as a pointer into `walls_` that stays valid because the list is filled only in the constructor.
const LayoutPlacement::Wall* LayoutPlacement::WallAround(const engine::Vector3& local) const {
    for (const Wall& wall : walls_) {
        const engine::Vector3 offset = glm::abs(local - wall.centre);
        if (offset.x < wall.half.x && offset.y < wall.half.y && offset.z < wall.half.z) {
            return &wall;
        }
    }
    return nullptr;
}

const LayoutPlacement::Wall* LayoutPlacement::WallInFront(const engine::Vector3& feet) const {
    for (const Wall& wall : walls_) {
        if (wall.hangs) {
            continue;  // the volleys fly over or under a platform
        }
        // The player stands towards lower x, so a wall counts once its far face is at or before
        // the feet. How far away it stands plays no part.
        const bool nearerThePlayer = wall.centre.x + wall.half.x <= feet.x;
        // The wall's height span must overlap the body. For feet at y 3, a wall with its top at
        // 3.04 is ignored, one with its top at 3.5 counts, and one whose underside is at 5 passes
        // overhead.
        const bool coversTheBody = wall.centre.y + wall.half.y > feet.y + kLedge &&
                                   wall.centre.y - wall.half.y < feet.y + kBodyHeight;
        if (nearerThePlayer && coversTheBody) {
            return &wall;
        }
    }
    return nullptr;
}

// The turn comes first, because the layout's position is given in field axes and must not be
// rotated. With the layout at x 20 and turned 180 degrees about y, a local x of 5 lands at x 15.
engine::Vector3 LayoutPlacement::InField(const engine::Vector3& local) const {
    return layout_.position + turn_ * local;
}

void LayoutPlacement::CheckPoint(const Node& position, const engine::Vector3& local,
                                 const BoundsBox& area, const char* what) {
    const engine::Vector3 point = InField(local);
    if (!area.Contains(point)) {
        // The message quotes the point in the field, since after the turn and shift it can differ
        // from the numbers written at this node.
        reader_.Problem(position, std::string(what) + " within " + area.Describe(), Point(point));
    }
}

// The nodes are walked again beside the layout that was read from them: the same lists, in
// the same order, since the layout read without problems.
void LayoutPlacement::Check() {
    const Node root = reader_.Root();
    const Node castle = reader_.Field(root, "enemyCastle");
    const engine::Vector3 base = layout_.enemyCastle.position;
    CheckPoint(reader_.Field(castle, "position"), base, bounds_.fieldArea, "a castle");
    const std::vector<Node> parts = reader_.Elements(reader_.Field(castle, "parts"));
    // Both lengths bound the loop, so a mismatch ends the walk early instead of indexing past the
    // shorter list.
    for (std::size_t i = 0; i < parts.size() && i < layout_.enemyCastle.parts.size(); ++i) {
        CheckPart(parts[i], layout_.enemyCastle.parts[i], base);
    }
    CheckPlatforms(root);
    // The positions are copied into plain lists so that CheckProps can serve both kinds. Their
    // order must stay that of the JSON, because nodes and positions are paired by index.
    std::vector<engine::Vector3> balloons, chests;
    for (const LayoutBalloon& balloon : layout_.balloons) {
        balloons.push_back(balloon.position);
    }
    for (const LayoutChest& chest : layout_.chests) {
        chests.push_back(chest.position);
    }
    CheckProps(root, "balloons", balloons, "a balloon");
    CheckProps(root, "chests", chests, "a chest");
}

void LayoutPlacement::CheckPart(const Node& node, const LayoutCastlePart& part,
                                const engine::Vector3& base) {
    // Positions are nested: a slot is relative to its part, and the part to `base`, which is the
    // castle's or the platform's position. A castle at x 20 with a part at x 2 and a slot at x 1
    // puts the archer at x 23 in the layout's frame.
    const engine::Vector3 partBase = base + part.position;
    CheckPoint(reader_.Field(node, "position"), partBase, bounds_.fieldArea, "a castle part");
    const std::vector<Node> slots = reader_.Elements(reader_.Field(node, "slots"));
    for (std::size_t i = 0; i < slots.size() && i < part.slots.size(); ++i) {
        const LayoutSlot& slot = part.slots[i];
        const Node position = reader_.Field(slots[i], "position");
        if (slot.archerModel) {
            const engine::Vector3 feet = partBase + slot.position;
            CheckPoint(position, feet, bounds_.archerArea, "an archer");
            // The body's middle is tested because feet standing on a part's top touch its face. On
            // a part with its top at y 3 the middle is at 3.8 and clear; with the feet at y 0
            // inside that part it is at 0.8 and caught. Cover is looked for only when the archer
            // is clear, but the area check above is separate, so one archer can draw two problems.
            if (const Wall* wall = WallAround(feet + engine::Vector3(0.0f, kBodyMiddle, 0.0f))) {
                reader_.Problem(position, "an archer standing clear of the castle parts",
                                "one inside " + wall->path);
            } else if (const Wall* cover = WallInFront(feet)) {
                reader_.Problem(position,
                                "an archer no castle part nearer the player rises in front of",
                                "one behind " + cover->path);
            }
        } else {
            // An empty slot only has to lie in the field area; the archer area and the walls do
            // not concern it.
            CheckPoint(position, partBase + slot.position, bounds_.fieldArea, "a slot");
        }
    }
}

void LayoutPlacement::CheckPlatforms(const Node& root) {
    const std::optional<Node> list = reader_.OptionalField(root, "platforms");
    if (!list) {
        return;
    }
    const std::vector<Node> platforms = reader_.Elements(*list);
    for (std::size_t i = 0; i < platforms.size() && i < layout_.platforms.size(); ++i) {
        const LayoutBalloonPlatform& platform = layout_.platforms[i];
        CheckPoint(reader_.Field(platforms[i], "position"), platform.position, bounds_.fieldArea,
                   "a platform");
        // The part hangs off the platform's position, so that is its base here, not the castle's.
        // Archers on platforms thus get the same checks as those in the castle.
        CheckPart(reader_.Field(platforms[i], "part"), platform.part, platform.position);
    }
}

void LayoutPlacement::CheckProps(const Node& root, const char* list,
                                 const std::vector<engine::Vector3>& positions, const char* what) {
    // A layout may leave the list out; then there is nothing to check.
    const std::optional<Node> node = reader_.OptionalField(root, list);
    if (!node) {
        return;
    }
    const std::vector<Node> props = reader_.Elements(*node);
    for (std::size_t i = 0; i < props.size() && i < positions.size(); ++i) {
        CheckPoint(reader_.Field(props[i], "position"), positions[i], bounds_.fieldArea, what);
    }
}

}  // namespace game
