#pragma once
// Calls scheduled by name after a delay in game time (Invoke / CancelInvoke).
//
// Due calls run in the frame phase for scheduled calls, earliest due time first, ties in the
// order they were scheduled. A call scheduled while the phase runs waits for a later phase,
// so a zero delay never loops within one frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class Scheduler {
public:
    void Schedule(const Component& owner, std::string name, double dueTime,
                  std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsScheduled(const Component& owner, std::string_view name) const;
    void RunDue(double now);
    void Clear();
    std::size_t pendingCount() const;

private:
    struct Entry {
        const Component* owner = nullptr;
        std::string name;
        double due = 0.0;
        std::uint64_t sequence = 0;
        std::function<void()> call;
        bool live = false;
    };
    int FindNextDue(double now, std::uint64_t sequenceLimit) const;
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
    int runDepth_ = 0;
};

}  // namespace engine
