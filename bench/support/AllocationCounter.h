#pragma once
// Counts calls of the global operator new in a benchmark program.

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();

}  // namespace bench
