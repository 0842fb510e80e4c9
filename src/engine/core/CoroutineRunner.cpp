/*
 * Keeps one entry per sequence and resumes it when the wait in its promise is over. Start runs a
 * new sequence at once, and ResumeDue continues the waiting ones. Sequences can start or stop
 * others while they run, so entries are reached by index and an ended one only loses its handle.
 * Compact erases such entries once depth_ is back to 0.
 */
#include "engine/core/CoroutineRunner.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr double kWaitTolerance = 1e-6;  // as for scheduled calls: summed float frame times
}  // namespace

CoroutineRunner::~CoroutineRunner() {
    Clear();
}

std::uint64_t CoroutineRunner::Start(const Component& owner, Coroutine sequence, long frame) {
    const std::uint64_t id = nextId_++;
    Coroutine::Handle handle = sequence.Release();
    // A sequence that suspends without recording a wait of its own keeps this one and is due in
    // the next frame.
    handle.promise().wait = {CoroutineWait::Kind::None, 0.0, frame};
    entries_.push_back({handle, &owner, id, false, false});
    Resume(entries_.size() - 1);
    // Drops the entry if the sequence has already ended; its id then matches nothing, and stopping
    // it has no effect.
    Compact();
    return id;
}

void CoroutineRunner::Resume(std::size_t index) {
    ++depth_;
    Coroutine::Handle handle = entries_[index].handle;
    entries_[index].executing = true;
    handle.resume();
    // The sequence may have started others, so the vector may have moved.
    Entry& entry = entries_[index];
    entry.executing = false;
    // A sequence stopped during its own run was only marked by StopEntry; now that it is
    // suspended, its frame can be destroyed.
    if (handle.done() || entry.stopped) {
        handle.destroy();
        entry.handle = {};
    }
    --depth_;
}

bool CoroutineRunner::IsDue(const CoroutineWait& wait, const TimeState& time) {
    // Holds even for a wait of 0 seconds: suspended in frame 7, it resumes in frame 8 at the
    // earliest.
    if (time.frameCount <= wait.suspendedAt) {
        return false;
    }
    switch (wait.kind) {
        case CoroutineWait::Kind::GameSeconds:
            return time.time + kWaitTolerance >= wait.until;
        case CoroutineWait::Kind::RealSeconds:
            return time.unscaledTime + kWaitTolerance >= wait.until;
        case CoroutineWait::Kind::None:
        case CoroutineWait::Kind::NextFrame:
            return true;
    }
    return true;
}

void CoroutineRunner::ResumeDue(const TimeState& time) {
    // Held for the whole pass, so that no nested Start or Stop erases entries and shifts the
    // indexes still to come.
    ++depth_;
    // Sequences started during the pass land beyond this count and have already run to their first
    // wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].handle && !entries_[i].stopped &&
            IsDue(entries_[i].handle.promise().wait, time)) {
            Resume(i);
        }
    }
    --depth_;
    Compact();
}

void CoroutineRunner::StopEntry(Entry& entry) {
    if (!entry.handle) {
        return;
    }
    entry.stopped = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // left to Resume.
    if (!entry.executing) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void CoroutineRunner::Stop(std::uint64_t id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            StopEntry(entry);
        }
    }
    Compact();
}

void CoroutineRunner::StopAll(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) {
            StopEntry(entry);
        }
    }
    Compact();
}

void CoroutineRunner::Compact() {
    if (depth_ > 0) {
        return;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return !entry.handle; }),
                   entries_.end());
}

void CoroutineRunner::Clear() {
    for (Entry& entry : entries_) {
        StopEntry(entry);
    }
    Compact();
}

std::size_t CoroutineRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return bool(entry.handle); }));
}

}  // namespace engine
