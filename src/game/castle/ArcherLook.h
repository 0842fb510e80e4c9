#pragma once
// The shared materials of one archer model and side: every copy draws with the same ones.

#include <memory>

#include "engine/render/Material.h"
#include "game/castle/ArcherModelInfo.h"

namespace game {

struct ArcherLook {
    // The cloth is the army's colour; the model keeps its skin and headgear.
    ArcherLook(const ArcherModelInfo& model, const engine::Color& cloth);

    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> cloth;
    std::shared_ptr<engine::Material> headgear;
    std::shared_ptr<engine::Material> wood;  // the bow string
};

}  // namespace game
