#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "game/presentation/SoundBank.h"
#include "game/presentation/SoundConfigReader.h"
#include "game/presentation/SoundSynthesis.h"

namespace game {
namespace {

SoundSettings ShippedSounds() {
    std::vector<std::string> problems;
    const std::filesystem::path file =
        std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "audio" / "sounds.json";
    engine::JsonReader reader("sounds.json", problems);
    EXPECT_TRUE(reader.LoadFile(file));
    SoundSettings settings = SoundConfigReader(reader).ReadSoundSettings();
    reader.ReportUnknownFields();
    EXPECT_TRUE(problems.empty()) << problems.front();
    return settings;
}

float Peak(const std::vector<float>& samples, std::size_t first, std::size_t end) {
    float peak = 0.0f;
    for (std::size_t i = first; i < end && i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

// How many 10 ms windows hold a sample above a tenth of the peak.
int LoudWindows(const std::vector<float>& samples, float peak) {
    int windows = 0;
    for (std::size_t first = 0; first < samples.size(); first += 480) {
        windows += Peak(samples, first, first + 480) > 0.1f * peak ? 1 : 0;
    }
    return windows;
}

// The share of sign changes per sample: white noise changes sign about every other sample, a
// tone of frequency f about 2f / 48000 of the time.
float CrossingRate(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    }
    return static_cast<float>(crossings) / static_cast<float>(samples.size());
}

// Every shipped sound: as long as asked, its peak at its gain, finite, starting and ending
// softly (no click), not a bare click (its energy lasts), and not white noise.
TEST(SoundSynthesis, EveryShippedSoundIsAShapedSoundOfItsLengthAndPeak) {
    const SoundSettings settings = ShippedSounds();
    const SoundBank bank(settings);
    for (int i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        const SoundParameters& p = settings.Of(cue);
        const std::vector<float>& samples = bank.Clip(cue, 0).samples;
        SCOPED_TRACE(std::string(SoundCueName(cue)));
        EXPECT_NEAR(static_cast<double>(samples.size()), p.duration * 48000.0, 1.0);
        for (const float value : samples) {
            ASSERT_TRUE(std::isfinite(value));
        }
        EXPECT_NEAR(Peak(samples, 0, samples.size()), p.gain, 1e-5f);
        if (cue != SoundCue::Ambience) {
            EXPECT_LT(std::fabs(samples.front()), 0.01f * p.gain);
            EXPECT_LT(std::fabs(samples.back()), 0.01f * p.gain);
        }
        // More than a tick: it sounds for 30 ms at least.
        EXPECT_GE(LoudWindows(samples, p.gain), 3);
        EXPECT_LT(CrossingRate(samples), 0.4f);
    }
}

TEST(SoundSynthesis, VariantsDifferAndTheSameSeedRendersTheSameSamples) {
    const SoundSettings settings = ShippedSounds();
    const SoundBank first(settings);
    const SoundBank again(settings);
    for (const SoundCue cue : {SoundCue::BowRelease, SoundCue::HitStone, SoundCue::ArcherHurt}) {
        ASSERT_EQ(first.variants(cue), settings.variants);
        EXPECT_NE(first.Clip(cue, 0).samples, first.Clip(cue, 1).samples);
        EXPECT_EQ(first.Clip(cue, 1).samples, again.Clip(cue, 1).samples);
        EXPECT_EQ(&first.Clip(cue, settings.variants + 1), &first.Clip(cue, 1));
    }
    EXPECT_EQ(first.variants(SoundCue::Ambience), 1);
    // Loaded again, the same settings share one rendering; other settings get their own.
    const auto shared = SoundBank::Rendered(settings);
    EXPECT_EQ(SoundBank::Rendered(settings), shared);
    SoundSettings lower = settings;
    lower.sounds[0].frequency *= 0.5f;
    const auto other = SoundBank::Rendered(lower);
    EXPECT_NE(other, shared);
    EXPECT_NE(other->Clip(SoundCue::BowRelease, 0).samples,
              shared->Clip(SoundCue::BowRelease, 0).samples);
    EXPECT_EQ(other->Clip(SoundCue::HitStone, 0).samples,
              shared->Clip(SoundCue::HitStone, 0).samples);
}

// A bank renders a sound when first asked; the mixer keeps the clips it was handed, so the
// sounds rendered later leave them where they are and as they were.
TEST(SoundSynthesis, ClipsHandedOutStayPutWhileLaterSoundsAreRendered) {
    const SoundSettings settings = ShippedSounds();
    const SoundBank bank(settings);
    const engine::AudioClip* ambience = &bank.Clip(SoundCue::Ambience, 0);
    const engine::AudioClip* hit = &bank.Clip(SoundCue::HitWood, 2);
    const std::vector<float> hitSamples = hit->samples;
    for (int i = 0; i < kSoundCueCount; ++i) {
        for (int variant = 0; variant < bank.variants(static_cast<SoundCue>(i)); ++variant) {
            EXPECT_FALSE(bank.Clip(static_cast<SoundCue>(i), variant).samples.empty());
        }
    }
    EXPECT_EQ(&bank.Clip(SoundCue::Ambience, 0), ambience);
    EXPECT_EQ(&bank.Clip(SoundCue::HitWood, 2), hit);
    EXPECT_EQ(hit->samples, hitSamples);
    const SoundBank whole(settings);
    EXPECT_EQ(whole.Clip(SoundCue::HitWood, 2).samples, hitSamples)
        << "the same samples whichever sound is rendered first";
}

// The ambience loops: its last sample runs into its first as smoothly as any two neighbours.
TEST(SoundSynthesis, AmbienceLoopHasNoSeam) {
    const SoundSettings settings = ShippedSounds();
    const engine::AudioClip wind =
        SoundSynthesis::Render(SoundCue::Ambience, settings.Of(SoundCue::Ambience), settings.seed);
    const std::vector<float>& s = wind.samples;
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

}  // namespace
}  // namespace game
