#pragma once
// The dressing stone of the castle parts (castle.json "castleLook"): a darker trim for the
// plinths, string courses and copings, and the near-black of the arrow slits. Shared by every
// part of both castles.

#include <memory>

#include "engine/render/Material.h"

namespace game {

struct CastleMasonry {
    std::shared_ptr<engine::Material> trim;
    std::shared_ptr<engine::Material> slit;
};

}  // namespace game
