#include "game/presentation/SoundConfigReader.h"

#include <string>

namespace game {
namespace {

using Node = engine::JsonReader::Node;

// The bank is rendered at every start, so what it may hold is bounded: at most about 400 s
// of sound, a second or so of work.
constexpr int kMostVariants = 8;
constexpr float kLowestPitch = 20.0f;
constexpr float kHighestPitch = 12000.0f;  // well below half the sample rate
constexpr float kLongestOneShot = 3.0f;    // seconds
constexpr float kLongestLoop = 20.0f;

}  // namespace

SoundSettings SoundConfigReader::ReadSoundSettings() {
    SoundSettings settings;
    const Node root = reader_.Root();
    settings.variants = reader_.Int(root, "variants", 1, kMostVariants, 1);
    settings.seed = static_cast<std::uint32_t>(reader_.Int(root, "seed", 0));
    const Node sounds = reader_.Field(root, "sounds");
    for (int i = 0; i < kSoundCueCount; ++i) {
        settings.sounds[static_cast<std::size_t>(i)] = ReadSound(sounds, static_cast<SoundCue>(i));
    }
    return settings;
}

SoundParameters SoundConfigReader::ReadSound(const Node& sounds, SoundCue cue) {
    const Node node = reader_.Field(sounds, SoundCueName(cue));
    SoundParameters sound;
    sound.frequency = reader_.Float(node, "frequency", kLowestPitch, kHighestPitch, 440.0f);
    const float longest = cue == SoundCue::Ambience ? kLongestLoop : kLongestOneShot;
    sound.duration = reader_.Float(node, "duration", 0.01f, longest, 0.5f);
    sound.decay = reader_.Float(node, "decay", 0.001f, kLongestLoop, 0.2f);
    sound.brightness = reader_.Float(node, "brightness", 0.0f, 1.0f, 0.5f);
    sound.gain = reader_.Float(node, "gain", 0.0f, 1.0f, 0.5f);
    sound.variation = reader_.Float(node, "variation", 0.0f, 0.5f, 0.0f);
    return sound;
}

}  // namespace game
