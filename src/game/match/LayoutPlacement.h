#pragma once
// Checks where everything of a layout that read without problems stands in the field, after
// the layout's own position and turn: each archer in the bounds' archer area, not inside a
// castle part and not behind one that covers it from the player (no volley would reach it),
// the castle, its parts and empty slots, the platforms, balloons and chests in the field
// area. One problem line for each, naming the authored position's field.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/JsonReader.h"

namespace game {

struct BoundsBox;
struct LayoutBounds;
struct LayoutCastlePart;
struct LevelLayout;

class LayoutPlacement {
public:
    LayoutPlacement(engine::JsonReader& reader, const LevelLayout& layout,
                    const LayoutBounds& bounds);

    void Check();

private:
    using Node = engine::JsonReader::Node;

    // A castle part's wall in the layout's frame.
    struct Wall {
        engine::Vector3 centre;
        engine::Vector3 half;
        std::string path;  // "enemyCastle.parts[1]"
        bool hangs;        // from a balloon
    };
    const Wall* WallAround(const engine::Vector3& local) const;
    // A wall between the player and an archer standing at `feet` that covers its body.
    const Wall* WallInFront(const engine::Vector3& feet) const;

    void CheckPart(const Node& node, const LayoutCastlePart& part, const engine::Vector3& base);
    void CheckPlatforms(const Node& root);
    void CheckProps(const Node& root, const char* list,
                    const std::vector<engine::Vector3>& positions, const char* what);
    // `local` is in the layout's frame; a problem when the field's point is outside `area`.
    void CheckPoint(const Node& position, const engine::Vector3& local, const BoundsBox& area,
                    const char* what);
    engine::Vector3 InField(const engine::Vector3& local) const;

    engine::JsonReader& reader_;
    const LevelLayout& layout_;
    const LayoutBounds& bounds_;
    engine::Quaternion turn_;
    std::vector<Wall> walls_;
};

}  // namespace game
