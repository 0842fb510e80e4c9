/*
 * Keeps tweens in reusable slots and advances them once per Update in the order they were started.
 * A slot's next index serves two lists: the free list, and the doubly linked list of started
 * tweens. Killing a tween makes it dead at once, but its slot moves to the free list only when
 * none of its own code is running. Callbacks may therefore start and kill tweens during the walk,
 * provided that slots keep their addresses when more are added.
 */
#include "engine/tween/TweenRunner.h"

#include <cassert>

namespace engine {

TweenRunner::TweenRunner(std::size_t initialCapacity) {
    for (std::size_t i = 0; i < initialCapacity; ++i) {
        AddSlot();
    }
}

TweenHandle TweenRunner::Start(TweenTrack track, float duration) {
    const std::uint32_t index = Acquire();
    Tween& tween = slots_[index].tween;
    // Stamped with the current update, so a tween started inside Update waits for the next.
    tween.Begin(std::move(track), duration, updateCount_);
    Append(index);
    return TweenHandle(this, index, tween.generation());
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
    assert(!updating_ && "TweenRunner::Update called from a tween callback");
    updating_ = true;
    ++updateCount_;
    std::uint32_t index = head_;
    while (index != kNone) {
        Tween& tween = slots_[index].tween;
        // A tween started by a callback in update 8 is stamped 8 and skipped, though the walk
        // reaches it at the tail; one started between updates 7 and 8 is stamped 7 and runs.
        if (tween.startedAt() != updateCount_) {
            tween.Advance(scaledDelta, unscaledDelta);
        }
        // Read after the callbacks: they may have killed or started other tweens.
        const std::uint32_t next = slots_[index].next;
        // Must follow the read of next, because releasing overwrites that index with a free list
        // link.
        ReleaseIfDead(index);
        index = next;
    }
    updating_ = false;
}

void TweenRunner::KillAll() {
    std::uint32_t index = head_;
    while (index != kNone) {
        const std::uint32_t next = slots_[index].next;
        // Writes nothing and calls no callback. A tween whose callback called KillAll stays linked
        // until the Update or Kill that is running it releases it.
        slots_[index].tween.Die();
        ReleaseIfDead(index);
        index = next;
    }
}

std::size_t TweenRunner::activeCount() const {
    std::size_t count = 0;
    for (std::uint32_t index = head_; index != kNone; index = slots_[index].next) {
        count += slots_[index].tween.live() ? 1 : 0;
    }
    return count;
}

Tween* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) {
        return nullptr;
    }
    Tween& tween = slots_[slot].tween;
    // The live test matters too: a free slot already carries the generation its next tween will
    // use.
    return tween.live() && tween.generation() == generation ? &tween : nullptr;
}

void TweenRunner::Kill(std::uint32_t slot, std::uint32_t generation, bool complete) {
    Tween* tween = Find(slot, generation);
    if (tween == nullptr) {
        return;
    }
    if (complete) {
        if (tween->completing()) {
            return;  // called from its own final callbacks: it completes once, as it is doing
        }
        tween->Complete();
    }
    // Does nothing after Complete, which has already ended the tween; for a plain kill this is
    // what ends it.
    tween->Die();
    ReleaseIfDead(slot);
}

std::uint32_t TweenRunner::Acquire() {
    if (freeHead_ == kNone) {
        AddSlot();
    }
    const std::uint32_t index = freeHead_;
    freeHead_ = slots_[index].next;
    return index;
}

void TweenRunner::AddSlot() {
    const auto index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // The newest slot goes to the front, so an initial capacity of 3 hands out slots 2, 1, 0.
    slots_[index].next = freeHead_;
    freeHead_ = index;
}

// Adding at the tail keeps start order, which lets the newest tween's write win.
void TweenRunner::Append(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.prev = tail_;
    slot.next = kNone;
    if (tail_ != kNone) {
        slots_[tail_].next = index;
    } else {
        head_ = index;
    }
    tail_ = index;
}

void TweenRunner::Unlink(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.prev != kNone) {
        slots_[slot.prev].next = slot.next;
    } else {
        head_ = slot.next;
    }
    if (slot.next != kNone) {
        slots_[slot.next].prev = slot.prev;
    } else {
        tail_ = slot.prev;
    }
}

void TweenRunner::ReleaseIfDead(std::uint32_t index) {
    Slot& slot = slots_[index];
    // Clearing a busy slot would destroy the std::function being executed. A slot already released
    // reads Free, not Dead, so a repeated call cannot put it on the free list twice.
    if (!slot.tween.dead() || slot.tween.busy()) {
        return;
    }
    Unlink(index);
    slot.tween.Clear();
    slot.prev = kNone;
    slot.next = freeHead_;
    freeHead_ = index;
}

}  // namespace engine
