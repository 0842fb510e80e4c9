#include "game/match/LevelTemplate.h"

#include "engine/core/GameObject.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CastlePartTemplate.h"
#include "game/castle/EnemyCastleManager.h"

namespace game {
namespace {

// The archers stand in their slots as the layout places them; each fills its slot when the
// slot is created.
void PlaceArchers(CastlePart& part, const LayoutCastlePart& authored,
                  const EnemyCastleInfo& castle) {
    for (std::size_t i = 0; i < authored.slots.size(); ++i) {
        if (const std::optional<int>& model = authored.slots[i].archerModel) {
            const engine::Prefab& archer = *castle.archers.at(static_cast<std::size_t>(*model));
            archer.Build(part.positions[i]->gameObject().CreateChild(archer.name()));
        }
    }
}

void BuildCastle(engine::GameObject& castleObject, const LayoutCastle& layout,
                 const EnemyCastleInfo& castle) {
    castleObject.transform().SetLocalPosition(layout.position);
    EnemyCastleManager& manager = castleObject.AddComponent<EnemyCastleManager>();
    manager.enemyPowerSo = castle.enemyPowerSo;
    manager.deActiveLayerMask = castle.deActiveLayerMask;
    for (LayoutCastlePart authored : layout.parts) {
        // A slot without an archer stays empty, whatever the layout says.
        for (LayoutSlot& slot : authored.slots) {
            slot.filled = false;
        }
        CastlePart& part = CastlePartTemplate::Build(castleObject.CreateChild(authored.type),
                                                     authored, castle.stone);
        PlaceArchers(part, authored, castle);
        manager.castleParts.emplace_back(part);
    }
}

}  // namespace

std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout,
                                                  const EnemyCastleInfo& castle) {
    return std::make_unique<engine::Prefab>(
        layout.name, [layout, &castle](engine::GameObject& root) {
            root.transform().SetLocalPosition(layout.position);
            root.transform().SetLocalEulerAngles(layout.rotation);
            BuildCastle(root.CreateChild("EnemyCastle"), layout.enemyCastle, castle);
        });
}

}  // namespace game
