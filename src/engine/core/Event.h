#pragma once
// A list of (owner, callback) raised synchronously.
//
// A subscriber removed while the event runs is not called afterwards; one added while it runs
// is first called by the next raise. Subscribing allocates; raising does not.

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    void Subscribe(const void* owner, Callback callback) {
        (raising_ > 0 ? added_ : entries_).push_back({owner, std::move(callback), true});
    }

    // Removes every subscription of this owner.
    void Unsubscribe(const void* owner) {
        for (auto* list : {&entries_, &added_}) {
            for (Entry& entry : *list) {
                if (entry.owner == owner) {
                    entry.live = false;
                }
            }
        }
        Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].live) {
                entries_[i].callback(args...);
            }
        }
        --raising_;
        Compact();
    }

    bool HasSubscribers() const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [](const Entry& e) { return e.live; }) ||
               std::any_of(added_.begin(), added_.end(), [](const Entry& e) { return e.live; });
    }

    std::size_t subscriberCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }) +
            std::count_if(added_.begin(), added_.end(), [](const Entry& e) { return e.live; }));
    }

private:
    struct Entry {
        const void* owner;
        Callback callback;
        bool live;
    };

    void Compact() {
        if (raising_ > 0) {
            return;
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
        for (Entry& entry : added_) {
            if (entry.live) {
                entries_.push_back(std::move(entry));
            }
        }
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // subscribed while raising; joins after the raise
    int raising_ = 0;
};

}  // namespace engine
