#include "engine/resources/LoadHooks.h"

#include <deque>
#include <utility>

namespace engine {
namespace {

std::deque<std::function<void()>>& Pending() {
    static std::deque<std::function<void()>> pending;
    return pending;
}

}  // namespace

void LoadHooks::Add(std::function<void()> hook) {
    Pending().push_back(std::move(hook));
}

void LoadHooks::RunAll() {
    auto& pending = Pending();
    while (!pending.empty()) {
        // Taken off first, so a hook that adds hooks or throws never runs twice.
        std::function<void()> hook = std::move(pending.front());
        pending.pop_front();
        if (hook)
            hook();
    }
}

void LoadHooks::ResetForTests() {
    Pending().clear();
}

}  // namespace engine
