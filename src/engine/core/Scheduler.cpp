/*
 * Keeps pending calls in one flat list in scheduling order and finds due ones by scanning it.
 * Cancelling or running a call only clears its live flag; Compact then drops dead entries, but not
 * while RunDue is on the stack, because RunDue holds an index into the list.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Game time is summed from float frame times; a call due at 0.3 s must not miss the frame
// in which the sum reads 0.29999999.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void Scheduler::Schedule(const Component& owner, std::string name, double dueTime,
                         std::function<void()> call) {
    entries_.push_back({&owner, std::move(name), dueTime, nextSequence_++, std::move(call), true});
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (Entry& entry : entries_) {
        if (entry.live && entry.owner == &owner && entry.name == name) {
            entry.live = false;
        }
    }
    Compact();
}

void Scheduler::CancelAll(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) {
            entry.live = false;
        }
    }
    Compact();
}

bool Scheduler::IsScheduled(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.live && entry.owner == &owner && entry.name == name;
    });
}

// A linear scan where the strict comparison keeps the first of equal due times, and entries are
// appended in sequence order, so ties run as scheduled. With now at 0.29999999 the limit is about
// 0.300001, so a call due at 0.3 is found.
int Scheduler::FindNextDue(double now, std::uint64_t sequenceLimit) const {
    int best = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (!entry.live || entry.sequence >= sequenceLimit || entry.due > now + kDueTolerance) {
            continue;
        }
        if (best < 0 || entry.due < entries_[static_cast<std::size_t>(best)].due) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Scheduler::RunDue(double now) {
    // Calls scheduled from here on get this number or a higher one, so the search skips them until
    // the next RunDue.
    const std::uint64_t sequenceLimit = nextSequence_;
    ++runDepth_;
    for (int index = FindNextDue(now, sequenceLimit); index >= 0;
         index = FindNextDue(now, sequenceLimit)) {
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        // The entry is retired and its function moved out before the call, because the call may
        // schedule more, which can reallocate the list and leave the reference dangling.
        entry.live = false;
        std::function<void()> call = std::move(entry.call);
        call();
    }
    --runDepth_;
    Compact();
}

void Scheduler::Compact() {
    if (runDepth_ > 0) {
        return;  // indices must stay put while calls run
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return !entry.live; }),
                   entries_.end());
}

void Scheduler::Clear() {
    for (Entry& entry : entries_) {
        entry.live = false;
    }
    Compact();
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& entry) { return entry.live; }));
}

}  // namespace engine
