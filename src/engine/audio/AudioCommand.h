#pragma once
// What the game thread asks of the mixer; copied through the command queue.

#include <cstdint>

#include "engine/audio/AudioFormat.h"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct PlayRequest {
    const AudioClip* clip = nullptr;
    AudioBus bus = AudioBus::Effects;
    float gain = 1.0f;
    float pan = 0.0f;    // -1 left .. 1 right
    float pitch = 1.0f;  // playback rate; game time scales it again for game-time voices
    bool loop = false;
    // Follows the game's time scale: stands still in a pause, slows and drops in pitch under
    // slow motion. Ambience and UI sounds run in real time.
    bool gameTime = true;
};

struct AudioCommand {
    enum class Kind : std::uint8_t { Play, Stop, StopAll, BusGain, MasterGain, TimeScale };
    Kind kind = Kind::Play;
    VoiceId voice = kNoVoice;
    PlayRequest play;
    AudioBus bus = AudioBus::Effects;
    float value = 0.0f;
};

}  // namespace engine
