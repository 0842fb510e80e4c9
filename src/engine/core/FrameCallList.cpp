#include "engine/core/FrameCallList.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr unsigned kSlotBits = 16;

}  // namespace

std::uint64_t FrameCallList::OrderOf(std::uint64_t objectCreationIndex, std::size_t slot) {
    assert(slot < (std::size_t{1} << kSlotBits) && "too many components on one object");
    return (objectCreationIndex << kSlotBits) | slot;
}

std::vector<FrameCallList::Entry>::iterator FrameCallList::Find(std::uint64_t order) {
    return std::lower_bound(
        entries_.begin(), entries_.end(), order,
        [](const Entry& entry, std::uint64_t key) { return entry.order < key; });
}

void FrameCallList::Add(std::uint64_t order, Component& component) {
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({order, &component});  // the newest object: a scene being built
        return;
    }
    const auto at = Find(order);
    if (at != entries_.end() && at->order == order) {
        assert(at->component == nullptr && "a component joined its list twice");
        at->component = &component;  // back into the gap it left
        --gaps_;
        return;
    }
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, {order, &component});
    if (walking_ && index < next_) {
        ++next_;  // behind the walk: it waits for the next one
    }
}

void FrameCallList::Remove(std::uint64_t order) {
    // Most often the one leaving is the one the walk is calling (found its call empty, or
    // started), so its place is known without a search.
    const bool current = walking_ && next_ > 0 && entries_[next_ - 1].order == order;
    const auto at =
        current ? entries_.begin() + static_cast<std::ptrdiff_t>(next_ - 1) : Find(order);
    if (at == entries_.end() || at->order != order || at->component == nullptr) {
        return;
    }
    at->component = nullptr;
    ++gaps_;
}

void FrameCallList::CloseGaps() {
    if (gaps_ == 0) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
    gaps_ = 0;
}

std::size_t FrameCallList::SlotOf(std::uint64_t order) {
    return static_cast<std::size_t>(order & ((std::uint64_t{1} << kSlotBits) - 1));
}

void FrameCallList::BeginWalk() {
    assert(!walking_ && "a walk inside another over the same list");
    CloseGaps();
    walking_ = true;
    next_ = 0;
}

void FrameCallList::Walk(void (Component::*call)()) {
    Visit([call](Component& component, std::uint64_t /*order*/) {
        const GameObject& object = component.gameObject();
        if (!object.isMarkedForDestroy() && object.activeInHierarchy()) {
            (component.*call)();
        }
    });
}

}  // namespace engine
