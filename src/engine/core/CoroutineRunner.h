#pragma once
// Runs the timed sequences of a scene host.
//
// A sequence may switch off or destroy its own object while it runs; it is then marked
// stopped and its frame is destroyed once it suspends, never while it executes.

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
struct TimeState;

class CoroutineRunner {
public:
    CoroutineRunner() = default;
    CoroutineRunner(const CoroutineRunner&) = delete;
    CoroutineRunner& operator=(const CoroutineRunner&) = delete;
    ~CoroutineRunner();

    // Runs the sequence up to its first wait; returns its id (never 0).
    std::uint64_t Start(const Component& owner, Coroutine sequence, long frame);
    void Stop(std::uint64_t id);
    void StopAll(const Component& owner);
    void ResumeDue(const TimeState& time);
    void Clear();
    std::size_t runningCount() const;

private:
    struct Entry {
        Coroutine::Handle handle;
        const Component* owner = nullptr;
        std::uint64_t id = 0;
        bool executing = false;
        bool stopped = false;
    };
    void Resume(std::size_t index);
    void StopEntry(Entry& entry);
    void Compact();
    static bool IsDue(const CoroutineWait& wait, const TimeState& time);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
