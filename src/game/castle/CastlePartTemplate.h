#pragma once
// The template of a castle part: a storey (with battlements) or a block, whose model's direct
// children carry the colliders an arrow sticks in, a "Castle" preview collider, and a row of
// archer slots.

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "game/castle/TeamLook.h"
#include "game/match/LevelLayout.h"

namespace engine {
class GameObject;
}

namespace game {

class CastlePart;

class CastlePartTemplate {
public:
    // Builds the part onto `root` (placed at the part's position); returns its component.
    // A storey flies the banner, when there is one, from its back corner.
    static CastlePart& Build(engine::GameObject& root, const LayoutCastlePart& part,
                             const std::shared_ptr<engine::Material>& stone,
                             const CastleBanner& banner = {});
    static std::unique_ptr<engine::Prefab> Make(const LayoutCastlePart& part,
                                                std::shared_ptr<engine::Material> stone,
                                                CastleBanner banner = {});
};

}  // namespace game
