#pragma once
// Where each element of a layout stands in the field seen from the side, in the layout's frame
// (the editor shows the field as the layout's own position and turn leave it): its anchor, the
// point that its position names, and the box it is drawn as and picked by.
//
//   a castle part  anchor: the middle of its foot; box: its size standing on it
//   a slot         anchor: the archer's feet; box: an archer's body standing there
//   a platform     anchor: the middle of the deck's top; box: the deck under it
//   a balloon      anchor and middle of its box
//   a chest        anchor and middle of its box

#include <optional>

#include "engine/core/Math.h"
#include "game/editor/EditorElement.h"
#include "game/match/LevelLayout.h"

namespace game {

struct EditorBox {
    engine::Vector3 centre{0.0f};
    engine::Vector3 size{0.0f};

    bool ContainsSide(const engine::Vector2& point) const;  // x and y only
};

class EditorGeometry {
public:
    static constexpr float kArcherWidth = 0.6f;
    static constexpr float kArcherHeight = 1.6f;
    static constexpr float kBalloonDiameter = 1.2f;
    static constexpr float kHandleSize = 0.5f;
    // The plane the slots are drawn in: in front of the deepest wall, so an archer on a
    // ledge shows.
    static constexpr float kMarkerZ = -1.7f;
    static inline const engine::Vector3 kChestSize{0.9f, 0.7f, 0.7f};

    // False for an element the layout does not have.
    static bool Has(const LevelLayout& layout, const EditorElement& element);
    static engine::Vector3 AnchorOf(const LevelLayout& layout, const EditorElement& element);
    static EditorBox BoxOf(const LevelLayout& layout, const EditorElement& element);
    // The square at a castle part's top right corner that resizes it.
    static EditorBox ResizeHandleOf(const LevelLayout& layout, int part);
    // The handle is drawn on the part's front face, in this plane.
    static float HandlePlaneOf(const LevelLayout& layout, int part);
    // The element whose box holds the point, the small ones over the big ones: slots (at
    // `markerPoint`, the point in their plane), then balloons, chests, platforms (with their
    // parts) and castle parts.
    static EditorElement ElementAt(const LevelLayout& layout, const engine::Vector2& point,
                                   const engine::Vector2& markerPoint);
    // The castle part (not a platform's) whose box holds the point.
    static std::optional<int> PartAt(const LevelLayout& layout, const engine::Vector2& point);
    // The part a slot element belongs to.
    static const LayoutCastlePart* PartOf(const LevelLayout& layout, const EditorElement& slot);
};

}  // namespace game
