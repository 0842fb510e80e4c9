#include "game/presentation/CameraShaker.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/match/GameReferenceManager.h"

namespace game {

void CameraShaker::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    // Whatever was authored, the castle view is the one that shakes.
    shakenCamera = _gameReferenceManager->platformVirtualCameraPlatform;
    noiseChannel = shakenCamera ? &shakenCamera->noise() : nullptr;
}

void CameraShaker::ShakeCamera() {
    isShakeCamera = true;
    if (noiseChannel == nullptr) {
        return;  // a scene without a castle view has nothing to shake
    }
    TweenGain(shakeGainAmount, true);
}

void CameraShaker::TweenGain(float end, bool fallAfterwards) {
    engine::CameraNoise* noise = noiseChannel;
    engine::TweenHandle tween = engine::Tweens::Float(
        engine::Tweens::Runner(), [noise] { return noise->amplitudeGain; },
        [noise](float gain) { noise->amplitudeGain = gain; }, end, shakeTime * 0.5f);
    tween.SetLink(shakenCamera->liveness());
    if (fallAfterwards) {
        tween.OnComplete([self = engine::Ref<CameraShaker>(*this)] {
            if (self) {
                self->TweenGain(0.0f, false);
            }
        });
    }
}

}  // namespace game
