#include "game/presentation/CameraShaker.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/match/GameReferenceManager.h"
#include "game/shell/GameSettings.h"

namespace game {
namespace {

bool ShakeReduced() {
    const engine::Ref<GameSettings>& settings = GameSettings::Instance;
    return settings && settings->IsOn(Setting::ReduceCameraShake);
}

}  // namespace

void CameraShaker::Start() {
    _gameReferenceManager = GameReferenceManager::Instance;
    // Whatever was authored, the castle view is the one that shakes.
    shakenCamera = _gameReferenceManager->platformVirtualCameraPlatform;
    noiseChannel = shakenCamera ? &shakenCamera->noise() : nullptr;
    // A shake lasts a fraction of a second: the noise must run fast enough to swing back and
    // forth in that time, or it is a slow drift nobody sees.
    if (noiseChannel != nullptr && shakeNoise.frequency > 0.0f) {
        noiseChannel->frequency = shakeNoise.frequency;
        noiseChannel->positionAmplitude = shakeNoise.positionAmplitude;
        noiseChannel->rotationAmplitude = shakeNoise.rotationAmplitude;
    }
}

void CameraShaker::ShakeCamera() {
    isShakeCamera = true;
    if (noiseChannel == nullptr) {
        return;  // a scene without a castle view has nothing to shake
    }
    if (ShakeReduced()) {
        return;
    }
    TweenGain(shakeGainAmount, true);
}

void CameraShaker::TweenGain(float end, bool fallAfterwards) {
    engine::CameraNoise* noise = noiseChannel;
    engine::TweenHandle tween = engine::Tweens::Float(
        engine::Tweens::Runner(), [noise] { return noise->amplitudeGain; },
        // A shake under way when the player reduces shake stops at once.
        [noise](float gain) { noise->amplitudeGain = ShakeReduced() ? 0.0f : gain; }, end,
        shakeTime * 0.5f);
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
