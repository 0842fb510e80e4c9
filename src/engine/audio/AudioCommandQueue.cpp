/*
 * Push alone moves tail_ and Pop alone moves head_; equal indexes mean an empty ring.
 */
#include "engine/audio/AudioCommandQueue.h"

namespace engine {

bool AudioCommandQueue::Push(const AudioCommand& command) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % kCapacity;
    // One slot stays unused so that full differs from empty: 1024 slots hold 1023 commands.
    if (next == head_.load(std::memory_order_acquire)) {
        ++dropped_;
        return false;
    }
    ring_[tail] = command;
    // Stored after the slot is filled, so a consumer that sees the new tail_ also sees the whole
    // command.
    tail_.store(next, std::memory_order_release);
    return true;
}

bool AudioCommandQueue::Pop(AudioCommand& command) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) {
        return false;
    }
    command = ring_[head];
    // Frees the slot only once it is copied; earlier, the producer could overwrite it mid-read.
    head_.store((head + 1) % kCapacity, std::memory_order_release);
    return true;
}

}  // namespace engine
