// `quellmoor screenshot --audio-out`: the run's mix as a WAV file, run as a user runs it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
// At kRate this makes 12 * 48000 = 576000 frames, the exact length the tests expect of a
// recording.
constexpr double kSeconds = 12.0;

// A WAV file as read back. The number fields stay 0 and samples stays empty when the header is not
// the expected one, while bytes holds the whole file either way, so two recordings can be compared
// byte for byte.
struct Wav {
    std::string bytes;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;  // interleaved

    // Halving counts a left and a right sample as one frame, so the result holds for two channels
    // only.
    std::size_t frames() const { return samples.size() / 2; }
};

// Starts at the last byte, which is the most significant: 80 BB 00 00 in hex gives 0xBB80, or
// 48000. Going through unsigned char keeps bytes above 0x7F from being sign-extended into the
// higher bits.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

Wav ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    Wav wav;
    wav.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Accepts only the plain layout with a 44-byte header, where the data chunk begins at offset
    // 36. The size is tested first because compare() throws when its position lies past the end of
    // the string.
    if (wav.bytes.size() < 44 || wav.bytes.compare(0, 4, "RIFF") != 0 ||
        wav.bytes.compare(8, 8, "WAVEfmt ") != 0 || wav.bytes.compare(36, 4, "data") != 0) {
        return wav;
    }
    wav.channels = static_cast<int>(LittleEndian(wav.bytes, 22, 2));
    wav.rate = static_cast<int>(LittleEndian(wav.bytes, 24, 4));
    wav.bits = static_cast<int>(LittleEndian(wav.bytes, 34, 2));
    const std::uint32_t dataBytes = LittleEndian(wav.bytes, 40, 4);
    for (std::size_t at = 44; at + 1 < 44 + static_cast<std::size_t>(dataBytes); at += 2) {
        // The narrowing brings the sign back: 0xFFFF is read as 65535 and becomes -1.
        wav.samples.push_back(static_cast<std::int16_t>(LittleEndian(wav.bytes, at, 2)));
    }
    return wav;
}

// The loudness of each quarter second, as a share of full scale.
std::vector<double> QuarterSecondLevels(const Wav& wav) {
    std::vector<double> levels;
    // 48000 / 4 * 2 = 24000 interleaved samples, a quarter second of both channels together. A
    // shorter rest at the end is not measured; twelve seconds give 48 levels.
    const std::size_t window = kRate / 4 * 2;
    for (std::size_t first = 0; first + window <= wav.samples.size(); first += window) {
        double sum = 0.0;
        for (std::size_t i = first; i < first + window; ++i) {
            const double value = wav.samples[i] / 32768.0;
            sum += value * value;
        }
        levels.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return levels;
}

int Peak(const Wav& wav) {
    int peak = 0;
    for (const std::int16_t sample : wav.samples) {
        // Taken as an int, since the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

class ScreenshotSoundCliTest : public ::testing::Test {
protected:
    // The autoplayed run of the given seed, recorded; a data folder of its own each time.
    Wav Record(int seed, const std::string& name, int effectsVolume = -1) {
        const fs::path data = temp.path() / (name + "-data");
        fs::create_directories(data);
        // The default of -1 writes no setting at all, whereas 0 is a real volume and is stored. It
        // has to be in the folder before the program starts.
        if (effectsVolume >= 0) {
            StoreSetting(data, "quellmoor_setting_effectsVolume", effectsVolume);
        }
        const fs::path wav = temp.path() / (name + ".wav");
        const testing_support::ProgramRun run = testing_support::RunCommand(
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + QUELLMOOR_PROGRAM +
            " --data-dir '" + data.string() + "' screenshot --out '" +
            (temp.path() / (name + ".png")).string() + "' --autoplay --seed " +
            std::to_string(seed) + " --seconds " + std::to_string(kSeconds) + " --audio-out '" +
            wav.string() + "'");
        // Only exit code 1 together with this message counts as a machine without GL. The caller
        // has to look at noGl before using the empty Wav; other failures are reported below.
        if (run.exitCode == 1 && run.output.find("no GL context") != std::string::npos) {
            noGl = true;
            return {};
        }
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadWav(wav);
    }

    // Creates the table itself, because the program has not yet run on this folder; a second call
    // for the same folder would fail on CREATE TABLE. A failed ASSERT here leaves only this
    // function, not the test.
    static void StoreSetting(const fs::path& data, const std::string& key, int value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
            "INSERT INTO prefs VALUES('" +
            key + "', " + std::to_string(value) + ");";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    testing_support::TempFolder temp;
    bool noGl = false;
};

// Twelve seconds by the bot: the opening, the player's volley and the enemy's answer.
TEST_F(ScreenshotSoundCliTest, RecordsTheRunsMixAsLongAsTheRunBelowFullScaleAndAudible) {
    const Wav wav = Record(1, "first");
    if (noGl) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    // Fatal, because frames() and the quarter-second windows assume two channels. A file whose
    // header was not recognised has 0 channels and stops here too.
    ASSERT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, kRate);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.frames(), static_cast<std::size_t>(kSeconds * kRate));
    const int peak = Peak(wav);
    EXPECT_LT(peak, 32767 * 0.9) << "the limiter keeps a margin below full scale";
    // The volleys stand out of the ambience: the loudest quarter second is many times the
    // quietest, and loud in itself.
    const std::vector<double> levels = QuarterSecondLevels(wav);
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*loudest, 0.03);
    EXPECT_GT(*loudest, 4.0 * *quietest);
    // The ratio above would also hold for a silent quarter second, as 4 * 0 is 0, so silence is
    // ruled out separately.
    EXPECT_GT(*quietest, 0.0) << "the ambience is under it all";

    const Wav again = Record(1, "again");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two recordings of over 2 MB
    // each.
    EXPECT_TRUE(wav.bytes == again.bytes) << "the same seed, the same bytes";
}

// With the effects at 0 the ambience alone is left: what the game does no longer changes the
// mix, so two runs of different seeds sound the same, and quietly.
TEST_F(ScreenshotSoundCliTest, EffectsVolumeZeroLeavesOnlyTheAmbience) {
    const Wav first = Record(1, "seed1", 0);
    if (noGl) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    const Wav second = Record(2, "seed2", 0);
    // Two empty recordings would compare equal below, so the length is settled first.
    ASSERT_EQ(first.frames(), static_cast<std::size_t>(kSeconds * kRate));
    EXPECT_TRUE(first.samples == second.samples);
    const std::vector<double> levels = QuarterSecondLevels(first);
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*quietest, 0.0);
    EXPECT_LT(*loudest, 0.05);
    // The counter-check: seed 2 with its effects left on must differ, so the equality above cannot
    // come from a run that had no effects to silence.
    const Wav withEffects = Record(2, "effects");
    EXPECT_FALSE(withEffects.samples == second.samples);
}

}  // namespace
