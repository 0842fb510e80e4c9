#pragma once
// The components that take one kind of frame call now (started, on, and their class has the
// call), in the order the host calls them: by their object's creation, then by their place on
// the object. The host walks these lists instead of every object, so a scene full of quiet
// parts, switched-off pools and idle pages costs nothing a frame.
//
// The list may change while it is walked, as the scene does when a call switches things on or
// off: a component that joins ahead of the walk is called in it, one that joins behind it waits
// for the next walk, and one that leaves before its turn is passed over. A leaving component
// leaves a gap, closed when the next walk begins: leaving never moves a walk under way, and a
// scene unloading its objects one by one does not shift the list for each.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class FrameCallList {
public:
    // The walk's order: the object's creation index, then the component's place on it.
    static std::uint64_t OrderOf(std::uint64_t objectCreationIndex, std::size_t slot);

    void Add(std::uint64_t order, Component& component);
    void Remove(std::uint64_t order);

    static std::size_t SlotOf(std::uint64_t order);

    // Makes the frame call on each listed component whose object is neither marked for destroy
    // nor switched off.
    void Walk(void (Component::*call)());
    // Hands each listed component and its order to `visit`, which decides.
    template <class Visitor>
    void Visit(Visitor&& visit) {
        BeginWalk();
        while (next_ < entries_.size()) {
            const Entry entry = entries_[next_++];
            if (entry.component != nullptr) {
                visit(*entry.component, entry.order);
            }
        }
        walking_ = false;
    }

    bool empty() const { return entries_.size() == gaps_; }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null: a gap left by a component that left
    };

    std::vector<Entry>::iterator Find(std::uint64_t order);
    void BeginWalk();
    void CloseGaps();

    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    std::size_t next_ = 0;  // the entry the walk visits next
    bool walking_ = false;
};

}  // namespace engine
