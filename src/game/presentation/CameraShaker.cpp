#include "game/presentation/CameraShaker.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void CameraShaker::ShakeCamera() {
    NotBuiltYet("CameraShaker.ShakeCamera");
}

}  // namespace game
