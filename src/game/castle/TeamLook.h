#pragma once
// How each army is told apart: its own cloth colour on every archer and a banner on each of
// its castle's storeys, in the side's colour and of a shape of its own, so the sides differ
// by more than colour (castle.json "teamLook").

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace game {

enum class BannerShape { Flag, Pennant };

struct CastleBanner {
    std::shared_ptr<engine::Material> material;  // none: the parts carry no banner
    BannerShape shape = BannerShape::Flag;
};

struct TeamLook {
    engine::Color cloth{1.0f, 1.0f, 1.0f, 1.0f};
    CastleBanner banner;
};

}  // namespace game
