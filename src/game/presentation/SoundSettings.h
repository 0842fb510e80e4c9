#pragma once
// The synthesis parameters of every sound (assets/audio/sounds.json). Each sound's recipe
// reads the same few numbers in its own way: a string's pitch, a thud's lowest mode, a
// whoosh's centre; `brightness` opens the filters; `gain` is the rendered clip's peak.

#include <array>
#include <cstdint>

#include "game/presentation/SoundCue.h"

namespace game {

struct SoundParameters {
    float frequency = 440.0f;  // Hz
    float duration = 0.5f;     // seconds of the rendered clip (the ambience: its loop)
    float decay = 0.2f;        // seconds for the sound to fall by about 60 dB
    float brightness = 0.5f;   // 0 dull .. 1 bright
    float gain = 0.5f;         // peak of the clip, full scale 1
    float variation = 0.05f;   // how far variants stray in pitch and decay, as a share

    bool operator==(const SoundParameters&) const = default;
};

struct SoundSettings {
    int variants = 4;  // rendered takes of each sound, drawn at random when it plays
    std::uint32_t seed = 1;
    std::array<SoundParameters, kSoundCueCount> sounds{};

    const SoundParameters& Of(SoundCue cue) const { return sounds[static_cast<std::size_t>(cue)]; }
    bool operator==(const SoundSettings&) const = default;
};

}  // namespace game
