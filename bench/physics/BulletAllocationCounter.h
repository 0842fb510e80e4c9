#pragma once
// Counts Bullet's own allocations in a benchmark program: they go through btAlignedAlloc, which
// bypasses operator new. The counting allocator is installed before main.

#include <cstdint>

namespace bench {

std::uint64_t BulletAllocationCount();

struct AllocationCounts {
    std::uint64_t heap = 0;    // operator new
    std::uint64_t bullet = 0;  // btAlignedAlloc
};

AllocationCounts AllocationCountsNow();

}  // namespace bench
