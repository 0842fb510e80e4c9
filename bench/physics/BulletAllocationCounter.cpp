/*
 * Counts each request Bullet makes to its plain allocation hook, then pairs that total with the
 * operator new count for before-and-after readings.
 */
#include "physics/BulletAllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

#include "support/AllocationCounter.h"

namespace {

// Frees never lower it, so two readings differ by allocations made, not blocks still held.
std::atomic<std::uint64_t> bulletAllocations{0};

void* CountedBulletAlloc(std::size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void BulletFree(void* memory) {
    std::free(memory);
}

// Installed before main, ahead of any Bullet allocation.
const bool kBulletCounting = [] {
    // Both hooks go in together, since malloc's blocks must return through free.
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    return true;
}();

}  // namespace

std::uint64_t bench::BulletAllocationCount() {
    return bulletAllocations.load(std::memory_order_relaxed);
}

bench::AllocationCounts bench::AllocationCountsNow() {
    return {AllocationCount(), BulletAllocationCount()};
}
