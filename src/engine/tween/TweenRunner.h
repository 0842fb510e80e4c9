#pragma once
// Owns a pool of tweens and advances them once per frame.
//
// Slots are reused: a finished or killed tween's slot goes back on a free list and the next
// tween takes it, so once the pool has grown to the largest number of tweens alive at once,
// starting, running and finishing tweens allocates nothing (callbacks with small captures are
// stored inside their std::function). Slots live in a deque so that a tween started from a
// callback never moves the one whose callback is running.
//
// Tweens advance in the order they were started; one started during Update first advances in
// the next Update. A tween is never cleared while its own write or callback is running: a kill
// from there only marks it, and the runner clears it afterwards.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/tween/Tween.h"

namespace engine {

class TweenRunner {
public:
    explicit TweenRunner(std::size_t initialCapacity = 0);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts a tween over `duration` seconds; the track already holds the start value.
    TweenHandle Start(TweenTrack track, float duration);

    void Update(float scaledDelta, float unscaledDelta);
    void KillAll();

    // Tweens that are alive (walks the live list).
    std::size_t activeCount() const;
    // Slots in the pool, alive or free.
    std::size_t capacity() const { return slots_.size(); }

private:
    friend class TweenHandle;
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Slot {
        Tween tween;
        std::uint32_t prev = kNone;  // live list, in start order
        std::uint32_t next = kNone;  // live list, or the free list while free
    };

    Tween* Find(std::uint32_t slot, std::uint32_t generation);
    void Kill(std::uint32_t slot, std::uint32_t generation, bool complete);

    std::uint32_t Acquire();
    void AddSlot();
    void Append(std::uint32_t index);
    void Unlink(std::uint32_t index);
    // Returns a dead tween's slot to the free list, unless its own code is still running.
    void ReleaseIfDead(std::uint32_t index);

    std::deque<Slot> slots_;
    std::uint32_t head_ = kNone;
    std::uint32_t tail_ = kNone;
    std::uint32_t freeHead_ = kNone;
    std::uint64_t updateCount_ = 0;
    bool updating_ = false;
};

}  // namespace engine
