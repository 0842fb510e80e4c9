#pragma once
// The shared materials of one archer model: every copy of the model draws with the same ones.

#include <memory>

#include "engine/render/Material.h"
#include "game/castle/ArcherModelInfo.h"

namespace game {

struct ArcherLook {
    explicit ArcherLook(const ArcherModelInfo& model);

    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> cloth;
    std::shared_ptr<engine::Material> headgear;
    std::shared_ptr<engine::Material> wood;
};

}  // namespace game
