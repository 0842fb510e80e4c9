#include "game/match/LevelTemplate.h"

#include "engine/core/GameObject.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"

namespace game {
namespace {

void BuildPart(engine::GameObject& castle, const LayoutCastlePart& part) {
    engine::GameObject& partObject = castle.CreateChild(part.type);
    partObject.transform().SetLocalPosition(part.position);
    engine::GameObject& model = partObject.CreateChild("castleModel");
    model.transform().SetLocalPosition({0.0f, part.size.y * 0.5f, 0.0f});
    model.transform().SetLocalScale(part.size);
    for (const LayoutSlot& slot : part.slots) {
        engine::GameObject& slotObject = partObject.CreateChild("slot");
        slotObject.transform().SetLocalPosition(slot.position);
        if (slot.archerModel) {
            slotObject.CreateChild("archer").AddComponent<CharacterBehavior>();
        }
    }
}

}  // namespace

std::unique_ptr<engine::Prefab> MakeLevelTemplate(const LevelLayout& layout) {
    return std::make_unique<engine::Prefab>(layout.name, [layout](engine::GameObject& root) {
        root.transform().SetLocalPosition(layout.position);
        root.transform().SetLocalEulerAngles(layout.rotation);
        engine::GameObject& castle = root.CreateChild("EnemyCastle");
        castle.transform().SetLocalPosition(layout.enemyCastle.position);
        castle.AddComponent<EnemyCastleManager>();
        for (const LayoutCastlePart& part : layout.enemyCastle.parts) {
            BuildPart(castle, part);
        }
    });
}

}  // namespace game
