/*
 * Writes a 44-byte header and then each sample as two bytes. The sizes come from the sample count
 * before anything is written, so the header needs no patching afterwards.
 */
#include "app/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/AudioFormat.h"

namespace app {
namespace {

// Lowest byte first, whatever the machine's own order: 48000 (0xBB80) in 4 bytes goes out as 80 BB
// 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

std::int16_t ToPcm(float sample) {
    // Clamping first keeps an overdriven sample at full scale instead of letting the cast wrap it.
    // 0.5 scales to 16383.5 and rounds away from zero to 16384.
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(scaled));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& interleaved) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    constexpr std::uint32_t kBytesPerSample = 2;
    constexpr std::uint32_t kChannels = engine::kAudioChannels;
    constexpr std::uint32_t kRate = engine::kAudioSampleRate;
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * kBytesPerSample);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 100 stereo frames are 400 data bytes, so
    // 436 is written.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // the format chunk's size
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, kChannels, 2);
    PutLittleEndian(out, kRate, 4);
    // Bytes per second, 192000; the next two fields are the bytes per frame, 4, and the bits per
    // sample, 16.
    PutLittleEndian(out, kRate * kChannels * kBytesPerSample, 4);
    PutLittleEndian(out, kChannels * kBytesPerSample, 2);
    PutLittleEndian(out, 8 * kBytesPerSample, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const float sample : interleaved) {
        PutLittleEndian(out, static_cast<std::uint16_t>(ToPcm(sample)), 2);
    }
    // Flushing here brings a failure to write buffered bytes into the result.
    return static_cast<bool>(out.flush());
}

}  // namespace app
