/*
 * Sums the active voices into the caller's buffer and limits the result. Each Mix call first
 * applies all waiting commands, so a change takes effect at the start of a call and not in the
 * middle of one. It then clears the buffer, adds the voices block by block and runs the limiter
 * over the whole sum.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEaseSeconds = 0.008f;
constexpr float kSilentBelow = 0.05f;  // game-time voices fade out under this time scale

// The share of the remaining distance to close in one block: 64 frames at 48 kHz against 8 ms give
// 1 - exp(-64 / 384), about 0.15. A shorter block gets a smaller share, so the easing keeps its
// pace in time.
float BlockEase(int frames) {
    return 1.0f - std::exp(-static_cast<float>(frames) / (kEaseSeconds * kAudioSampleRate));
}

}  // namespace

void Mixer::Mix(float* interleaved, int frames) {
    TakeCommands();
    // The voices add to what is in the buffer, so old contents would be heard.
    std::fill(interleaved, interleaved + static_cast<std::ptrdiff_t>(frames) * kAudioChannels,
              0.0f);
    for (int done = 0; done < frames; done += kBlockFrames) {
        // 150 frames are mixed as blocks of 64, 64 and 22.
        MixBlock(interleaved + static_cast<std::ptrdiff_t>(done) * kAudioChannels,
                 std::min(kBlockFrames, frames - done));
    }
    limiter_.Process(interleaved, frames);
}

void Mixer::MixBlock(float* out, int frames) {
    heardScale_ += (timeScale_ - heardScale_) * BlockEase(frames);
    // Easing closes only a share of the gap each time. The snap brings a pause to exactly 0, which
    // the standstill test below relies on.
    if (std::fabs(heardScale_ - timeScale_) < 1e-4f) {
        heardScale_ = timeScale_;
    }
    // Full gain down to a scale of 0.05, then in proportion: at 0.02 a game-time voice keeps 0.4
    // of its gain.
    const float gameFade = std::min(1.0f, heardScale_ / kSilentBelow);
    for (Voice& voice : voices_) {
        if (!voice.active()) {
            continue;
        }
        float gain = masterGain_ * busGains_[static_cast<std::size_t>(voice.bus())];
        float rate = 1.0f;
        if (voice.gameTime()) {
            if (heardScale_ <= 0.0f) {
                continue;  // stands still where it was
            }
            gain *= gameFade;
            rate = heardScale_;
        }
        voice.MixInto(out, frames, rate, gain);
    }
}

void Mixer::TakeCommands() {
    AudioCommand command;
    while (commands_.Pop(command)) {
        Apply(command);
    }
}

void Mixer::Apply(const AudioCommand& command) {
    switch (command.kind) {
        case AudioCommand::Kind::Play:
            StartVoice(command);
            break;
        case AudioCommand::Kind::Stop:
            for (Voice& voice : voices_) {
                // An id whose voice has ended or given up its slot matches nothing, so a late stop
                // does not hit the slot's new sound.
                if (voice.active() && voice.id() == command.voice) {
                    voice.Stop();
                }
            }
            break;
        case AudioCommand::Kind::StopAll:
            for (Voice& voice : voices_) {
                voice.Stop();
            }
            break;
        case AudioCommand::Kind::BusGain:
            // A negative gain would invert the wave instead of silencing it, so it counts as 0.
            busGains_[static_cast<std::size_t>(command.bus)] = std::max(command.value, 0.0f);
            break;
        case AudioCommand::Kind::MasterGain:
            masterGain_ = std::max(command.value, 0.0f);
            break;
        case AudioCommand::Kind::TimeScale:
            // A negative scale becomes 0, a standstill.
            timeScale_ = std::max(command.value, 0.0f);
            break;
    }
}

void Mixer::StartVoice(const AudioCommand& command) {
    // The slot may still be playing; its old sound is then replaced.
    FreeVoice().Start(command.voice, command.play);
}

// A free voice, else the one-shot that has played longest: a new impact matters more than
// the tail of an old one. Loops (the ambience) give way only when every voice loops.
Voice& Mixer::FreeVoice() {
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (!voice.active()) {
            return voice;
        }
        if (!voice.looping() && (oldest == nullptr || voice.position() > oldest->position())) {
            oldest = &voice;
        }
    }
    // No candidate means that all 64 voices are active loops; the first slot gives way, whatever
    // its age.
    return oldest != nullptr ? *oldest : voices_.front();
}

int Mixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& voice) { return voice.active(); }));
}

}  // namespace engine
