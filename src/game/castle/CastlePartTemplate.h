#pragma once
// The template of a castle part: a storey (with battlements) or a block, whose model's direct
// children carry the colliders an arrow sticks in, a "Castle" preview collider, and a row of
// archer slots. With masonry the part is dressed as well (see CastlePartLook), by drawn pieces
// beside the model that change nothing of the above.

#include <memory>
#include <optional>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "game/castle/CastleMasonry.h"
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
                             const CastleBanner& banner = {},
                             const CastleMasonry* masonry = nullptr);
    static std::unique_ptr<engine::Prefab> Make(const LayoutCastlePart& part,
                                                std::shared_ptr<engine::Material> stone,
                                                CastleBanner banner = {},
                                                std::optional<CastleMasonry> masonry = {});
};

}  // namespace game
