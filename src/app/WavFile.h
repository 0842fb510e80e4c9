#pragma once
// Writes a mix as a 16-bit PCM WAV file, 48 kHz stereo. The conversion from float rounds the
// same way everywhere, so the same mix gives the same bytes.

#include <string>
#include <vector>

namespace app {

// `interleaved` holds stereo frames at 48 kHz, full scale 1. False when the file cannot be
// written.
bool WriteWav(const std::string& path, const std::vector<float>& interleaved);

}  // namespace app
