#pragma once
// The game's sounds made from a few lines of synthesis each: a plucked string for the bow, a
// swept band of noise for an arrow's flight, struck modes for the thuds on wood and stone, a
// low boom for the ground and the bombs, gliding tones for the archers, chimes and
// arpeggios for the rewards and the stingers, and a seamless loop of wind and birds.
//
// Deterministic: the same parameters and seed give the same samples on every machine.

#include <cstdint>

#include "engine/audio/AudioFormat.h"
#include "game/presentation/SoundSettings.h"

namespace game {

class SoundSynthesis {
public:
    // The clip of `cue`, its peak at the parameters' gain.
    static engine::AudioClip Render(SoundCue cue, const SoundParameters& parameters,
                                    std::uint32_t seed);
};

}  // namespace game
