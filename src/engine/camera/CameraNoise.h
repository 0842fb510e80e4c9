#pragma once
// The shake of a virtual camera: smooth noise on position (metres, in the camera's own axes)
// and rotation (degrees about the camera's x, y and z).
//
// The amplitudes give the largest offset per axis at gain 1; amplitudeGain scales them
// (0: no shake at all) and frequencyGain scales how fast the noise runs. The noise advances
// with the game time its camera is given, so a pause freezes it and a seed replays it.

#include <cstdint>

#include "engine/camera/ValueNoise.h"
#include "engine/core/Math.h"

namespace engine {

class CameraNoise {
public:
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    Vector3 positionAmplitude{0.1f, 0.1f, 0.0f};
    Vector3 rotationAmplitude{1.0f, 1.0f, 0.5f};
    float frequency = 1.0f;  // noise cells per second at frequency gain 1

    void SetSeed(std::uint32_t seed) { noise_.SetSeed(seed); }
    void Advance(float deltaTime);

    // Offsets at the current point of the noise, already scaled by the gain.
    Vector3 PositionOffset() const;
    Vector3 RotationOffsetDegrees() const;
    // The offsets applied to a pose, in the pose's own axes.
    void ApplyTo(Vector3& position, Quaternion& rotation) const;

private:
    Vector3 Sample3(std::uint32_t firstChannel) const;

    ValueNoise noise_{0x5EED};
    double phase_ = 0.0;
};

}  // namespace engine
