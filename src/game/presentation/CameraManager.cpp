#include "game/presentation/CameraManager.h"

#include "game/services/NotBuiltYet.h"

namespace game {

void CameraManager::OnGameStartResponse() {
    NotBuiltYet("CameraManager.OnGameStartResponse");
}

void CameraManager::CheckIfCameraReset() {
    NotBuiltYet("CameraManager.CheckIfCameraReset");
}
void CameraManager::ActivateCameraFollow() {
    NotBuiltYet("CameraManager.ActivateCameraFollow");
}

}  // namespace game
