/*
 * Implements the ring with a head slot and a count, wrapping indices by the slot count, which is
 * kept at one or more so the modulo is valid.
 */
#include "engine/render/TrailPoints.h"

#include <algorithm>
#include <cassert>

namespace engine {

TrailPoints::TrailPoints(std::size_t capacity) : slots_(std::max<std::size_t>(capacity, 1)) {}

const TrailPoint& TrailPoints::at(std::size_t index) const {
    assert(index < count_ && "trail point index out of range");
    return slots_[(head_ + index) % slots_.size()];
}

void TrailPoints::Push(const TrailPoint& point) {
    if (count_ == slots_.size()) {
        // When full, the oldest slot is also the next to write: with capacity 3 and head_ 1, slot
        // 1 is overwritten and head_ becomes 2.
        slots_[head_] = point;
        head_ = (head_ + 1) % slots_.size();
        return;
    }
    slots_[(head_ + count_) % slots_.size()] = point;
    ++count_;
}

void TrailPoints::DropOldest() {
    if (count_ > 0) {
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }
}

}  // namespace engine
