#pragma once
// A fixed-size ring of timed positions: pushing onto a full ring overwrites the oldest, so
// it always holds the newest points and never allocates after construction.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TrailPoint {
    Vector3 position{0.0f};
    double time = 0.0;
};

class TrailPoints {
public:
    explicit TrailPoints(std::size_t capacity);

    std::size_t capacity() const { return slots_.size(); }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // 0 is the oldest point, size() - 1 the newest.
    const TrailPoint& at(std::size_t index) const;
    const TrailPoint& newest() const { return at(count_ - 1); }

    void Push(const TrailPoint& point);
    void DropOldest();
    void Clear() { head_ = count_ = 0; }

private:
    std::vector<TrailPoint> slots_;
    std::size_t head_ = 0;  // slot of the oldest point
    std::size_t count_ = 0;
};

}  // namespace engine
