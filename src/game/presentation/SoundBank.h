#pragma once
// Every sound of the game in a few variants each, so that twelve arrows of a volley do not
// sound as one sound twelve times. A sound's variants are rendered the first time one of them
// is asked for, all at once: a run that nobody hears (autoplay, the tests) plays no effects and
// renders only the ambience it starts. Lives as long as the assets: the mixer's voices read its
// clips, which never move once rendered. Main thread only.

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

    int variants(SoundCue cue) const;
    // `variant` is taken modulo the count of variants.
    const engine::AudioClip& Clip(SoundCue cue, int variant) const;

private:
    // The cue's variants, rendered on the first call.
    const std::vector<engine::AudioClip>& TakesOf(SoundCue cue) const;

    SoundSettings settings_;
    // Filled once per cue; a const bank still renders what is first asked of it.
    mutable std::array<std::vector<engine::AudioClip>, kSoundCueCount> takes_;
};

}  // namespace game
