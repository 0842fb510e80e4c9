#pragma once

#include <functional>

namespace engine {

// Work that must run once per process before the first scene loads (registering tuning
// assets, filling tables). Each hook runs exactly once, in order of registration; RunAll
// runs what was added since the last RunAll, including hooks that a running hook adds.
// If a hook throws, the hooks after it stay pending for the next RunAll.
class LoadHooks {
public:
    static void Add(std::function<void()> hook);
    static void RunAll();
    static void ResetForTests();  // forgets the pending hooks
};

}  // namespace engine
