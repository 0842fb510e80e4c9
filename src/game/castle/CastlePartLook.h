#pragma once
// What makes a castle part read as masonry rather than a box: a plinth at its foot, a string
// course (a storey) or a coping on corbels (a block) at its top, a front row of merlons on a
// storey, and a few arrow slits on a wall tall enough for them. Drawn only: none of it has a
// collider, so shots, the preview dots and the archers' slots meet the part exactly as its authored
// box and back merlons.

#include <memory>

#include "engine/render/Material.h"
#include "game/castle/CastleMasonry.h"
#include "game/match/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace game {

// Merlons of one row along a wall `width` metres long: the first and the last flush with the
// wall's ends, the crenels between them even.
struct Battlements {
    static constexpr float kMerlonSize = 0.4f;  // metres, a cube

    int count = 0;
    float spacing = 0.0f;  // centre to centre

    static Battlements Along(float width);
    // Centre of merlon `index` from the wall's middle.
    float CentreX(float width, int index) const;
};

class CastlePartLook {
public:
    // How far the trim stands out of the wall's faces, and how thick the top band is.
    static constexpr float kTrimOut = 0.1f;
    static constexpr float kTopBand = 0.14f;

    // Adds the part's dressing under `root` (the part's object), as one child "castleLook".
    static engine::GameObject& Dress(engine::GameObject& root, const LayoutCastlePart& part,
                                     const std::shared_ptr<engine::Material>& stone,
                                     const CastleMasonry& masonry);
    // The height of the plinth of a part this tall.
    static float PlinthHeight(float partHeight);
    // How many arrow slits a part of this size shows (none on a low one).
    static int SlitCount(engine::Vector3 size);
};

}  // namespace game
