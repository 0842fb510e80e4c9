#pragma once
// Heap allocations made so far by the engine test program (its operator new counts them), for
// tests that show a warm path allocates nothing.

namespace testing_support {

long HeapAllocations();

}  // namespace testing_support
