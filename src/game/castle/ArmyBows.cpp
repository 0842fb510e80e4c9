#include "game/castle/ArmyBows.h"

#include "engine/core/GameObject.h"
#include "game/castle/CharacterBehavior.h"
#include "game/weapons/BowBend.h"
#include "game/weapons/BowWeaponManager.h"

namespace game {

void BendArmyBows(const std::vector<engine::Ref<CharacterBehavior>>& army, float draw) {
    for (const engine::Ref<CharacterBehavior>& archer : army) {
        // A bow built without the drawn look (a test's bare archer) has nothing to bend.
        if (BowBend* bend = archer->bowWeaponManager->GetComponent<BowBend>()) {
            bend->SetDraw(draw);
        }
    }
}

}  // namespace game
