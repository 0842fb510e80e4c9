#include "game/presentation/BackgroundColorSo.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void BackgroundColorSo::IncreaseBackgroundCount() {
    NotBuiltYet("BackgroundColorSo.IncreaseBackgroundCount");
}

}  // namespace game
