/*
 * Renders the clips of a cue on demand and keeps them. Clip asks TakesOf for the cue's takes,
 * which are synthesised together on the first request and come from the cache afterwards; Rendered
 * keeps one whole bank for the latest settings. The cache fills inside const methods without a
 * lock, so calls must stay on one thread.
 */
#include "game/presentation/SoundBank.h"

#include "game/presentation/SoundSynthesis.h"

namespace game {
namespace {

// A share in [-1, 1] from a variant's number, the same on every machine.
float Spread(std::uint32_t seed, int cue, int variant, int which) {
    std::uint32_t hash = seed ^ (static_cast<std::uint32_t>(cue) * 0x9E3779B1u) ^
                         (static_cast<std::uint32_t>(variant) * 0x85EBCA77u) ^
                         (static_cast<std::uint32_t>(which) * 0xC2B2AE3Du);
    hash ^= hash >> 16;
    hash *= 0x7FEB352Du;
    hash ^= hash >> 15;
    // The shift leaves 24 bits, which a float holds exactly; 12582912 / 8388608 - 1 gives 0.5.
    return static_cast<float>(hash >> 8) / 8388608.0f - 1.0f;
}

}  // namespace

SoundBank::SoundBank(const SoundSettings& settings) : settings_(settings) {}

int SoundBank::variants(SoundCue cue) const {
    // One long loop is enough for the ambience; it would be heard as one anyway.
    return cue == SoundCue::Ambience ? 1 : settings_.variants;
}

const std::vector<engine::AudioClip>& SoundBank::TakesOf(SoundCue soundCue) const {
    const int cue = static_cast<int>(soundCue);
    std::vector<engine::AudioClip>& takes = takes_[static_cast<std::size_t>(cue)];
    if (!takes.empty()) {
        return takes;
    }
    const int count = variants(soundCue);
    takes.reserve(static_cast<std::size_t>(count));
    for (int variant = 0; variant < count; ++variant) {
        SoundParameters take = settings_.Of(soundCue);
        // Variant 0 keeps the authored pitch and decay. With a variation of 0.05, a spread of 0.5
        // multiplies the pitch by 1.025.
        if (variant > 0) {
            take.frequency *= 1.0f + take.variation * Spread(settings_.seed, cue, variant, 0);
            take.decay *= 1.0f + take.variation * Spread(settings_.seed, cue, variant, 1);
        }
        const std::uint32_t seed =
            settings_.seed + static_cast<std::uint32_t>(cue * 97 + variant * 7919);
        takes.push_back(SoundSynthesis::Render(soundCue, take, seed));
    }
    return takes;
}

std::shared_ptr<const SoundBank> SoundBank::Rendered(const SoundSettings& settings) {
    // The last settings and their bank; a bank still in use elsewhere stays alive there.
    static SoundSettings lastSettings;
    static std::shared_ptr<const SoundBank> lastBank;
    if (!lastBank || !(lastSettings == settings)) {
        lastBank = std::make_shared<const SoundBank>(settings);
        lastSettings = settings;
    }
    return lastBank;
}

const engine::AudioClip& SoundBank::Clip(SoundCue cue, int variant) const {
    const std::vector<engine::AudioClip>& takes = TakesOf(cue);
    const int count = static_cast<int>(takes.size());
    // The remainder of a negative number is negative in C++, so the count is added: -1 of 4 takes
    // gives 3.
    return takes[static_cast<std::size_t>(((variant % count) + count) % count)];
}

}  // namespace game
