/*
 * Turns six curves of value noise, read at one shared phase, into position and rotation offsets
 * for a pose. Only Advance moves the phase, so repeated reads between two advances agree.
 */
#include "engine/camera/CameraNoise.h"

namespace engine {
namespace {

// Three channels in a row for each, 0..2 and 3..5, so no two axes share a curve.
constexpr std::uint32_t kPositionChannels = 0;
constexpr std::uint32_t kRotationChannels = 3;

}  // namespace

void CameraNoise::Advance(float deltaTime) {
    // Summed step by step, so a new frequency changes the pace without a jump in the noise.
    phase_ += static_cast<double>(deltaTime) * frequency * frequencyGain;
}

Vector3 CameraNoise::Sample3(std::uint32_t firstChannel) const {
    return {noise_.Sample(firstChannel, phase_), noise_.Sample(firstChannel + 1, phase_),
            noise_.Sample(firstChannel + 2, phase_)};
}

Vector3 CameraNoise::PositionOffset() const {
    return Sample3(kPositionChannels) * positionAmplitude * amplitudeGain;
}

Vector3 CameraNoise::RotationOffsetDegrees() const {
    return Sample3(kRotationChannels) * rotationAmplitude * amplitudeGain;
}

void CameraNoise::ApplyTo(Vector3& position, Quaternion& rotation) const {
    if (amplitudeGain == 0.0f) {
        return;  // exactly the pose, not the pose plus rounding
    }
    // Goes first, while rotation is still the one without shake.
    position += rotation * PositionOffset();
    rotation = glm::normalize(rotation * math::Euler(RotationOffsetDegrees()));
}

}  // namespace engine
