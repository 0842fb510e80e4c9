#pragma once
// A fixed ring of commands from one producer (the game thread) to one consumer (the audio
// thread). Neither side ever waits or allocates: a full ring refuses the command and counts
// it, the consumer takes what has arrived.

#include <array>
#include <atomic>
#include <cstddef>

#include "engine/audio/AudioCommand.h"

namespace engine {

class AudioCommandQueue {
public:
    static constexpr std::size_t kCapacity = 1024;

    // Game thread. False when the ring is full (the command is dropped).
    bool Push(const AudioCommand& command);
    // Audio thread. False when nothing is waiting.
    bool Pop(AudioCommand& command);
    std::size_t dropped() const { return dropped_; }

private:
    std::array<AudioCommand, kCapacity> ring_{};
    std::atomic<std::size_t> head_{0};  // next slot the consumer reads
    std::atomic<std::size_t> tail_{0};  // next slot the producer writes
    std::size_t dropped_ = 0;           // producer's own count
};

}  // namespace engine
