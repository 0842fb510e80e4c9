#pragma once
// Shakes the castle view on every hurt: the gain of its noise rises to the peak and falls back
// to 0, each half in half the shake time. Shakes are not merged: each starts its own pair of
// tweens on the same gain. The castles clear the flag when they ready a volley. With the
// player's reduce camera shake setting on, a hurt shakes nothing and a shake under way stops.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/CameraSettings.h"

namespace engine {
class CameraNoise;
class VirtualCamera;
}  // namespace engine

namespace game {

class GameReferenceManager;

class CameraShaker : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> shakenCamera;  // the castle view, from the first frame
    float shakeTime = 0.0f;                           // seconds of game time, rise and fall
    float shakeGainAmount = 0.0f;                     // noise gain at the peak
    CameraShakeNoise shakeNoise;  // given to the castle view's noise on the first frame
    engine::CameraNoise* noiseChannel = nullptr;  // the noise of shakenCamera
    engine::Ref<GameReferenceManager> _gameReferenceManager;
    bool isShakeCamera = false;  // set by every shake; nothing branches on it

    void Start() override;
    virtual void ShakeCamera();

private:
    void TweenGain(float end, bool fallAfterwards);
};

}  // namespace game
