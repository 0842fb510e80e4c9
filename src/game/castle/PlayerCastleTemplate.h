#pragma once
// Builds the player's castle into a scene: the castle component, its trajectory start point,
// the starting parts and the buildable parts (switched off), each from its part template.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "game/castle/CastleMasonry.h"
#include "game/castle/PlayerCastleInfo.h"
#include "game/castle/TeamLook.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterSo;
class PlayerCastleManager;
class UpgradeSo;

class PlayerCastleTemplate {
public:
    // `info` must outlive the template.
    PlayerCastleTemplate(const PlayerCastleInfo& info,
                         const std::shared_ptr<engine::Material>& stone,
                         const CastleBanner& banner = {},
                         const std::optional<CastleMasonry>& masonry = {});

    // `root` is a new scene object; the assets are shared and must outlive the castle.
    PlayerCastleManager& Build(engine::GameObject& root, CharacterSo& characterInfo,
                               UpgradeSo& upgradeSo) const;

private:
    const PlayerCastleInfo& info_;
    std::vector<std::unique_ptr<engine::Prefab>> castleParts_;
    std::vector<std::unique_ptr<engine::Prefab>> availableCastleParts_;
};

}  // namespace game
