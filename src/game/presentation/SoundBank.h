#pragma once
// Every sound of the game rendered once, at start-up, in a few variants each, so that twelve
// arrows of a volley do not sound as one sound twelve times. Lives as long as the assets: the
// mixer's voices read its clips.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "game/presentation/SoundSettings.h"

namespace game {

class SoundBank {
public:
    explicit SoundBank(const SoundSettings& settings);

    // The bank of these settings, rendered once: the same settings loaded again (a second
    // session, every test of a run) share the bank made the first time. Main thread only.
    static std::shared_ptr<const SoundBank> Rendered(const SoundSettings& settings);

    int variants(SoundCue cue) const { return static_cast<int>(TakesOf(cue).size()); }
    // `variant` is taken modulo the count of variants.
    const engine::AudioClip& Clip(SoundCue cue, int variant) const;

private:
    const std::vector<engine::AudioClip>& TakesOf(SoundCue cue) const {
        return takes_[static_cast<std::size_t>(cue)];
    }

    std::array<std::vector<engine::AudioClip>, kSoundCueCount> takes_;
};

}  // namespace game
