/*
 * Returns the bow's draw to 0 on disable, if a bow is set.
 */
#include "game/weapons/NockedArrow.h"

#include "game/weapons/BowBend.h"

namespace game {

void NockedArrow::OnDisable() {
    if (bowBend) {
        bowBend->SetDraw(0.0f);
    }
}

}  // namespace game
