#pragma once
// Lists of the enabled components of one kind, per scene host, in creation order.
//
// Cameras and renderers join in OnEnable and leave in OnDisable, so a query walks only what
// is live and allocates nothing once the lists have grown to the scene's size. A component's
// place comes from the CreationStamp it took when it was constructed, so re-enabling an old
// component puts it back where it was rather than at the end.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class SceneHost;

// A number that grows with every construction, for ordering by creation.
class CreationStamp {
public:
    CreationStamp() : value_(Next()) {}
    CreationStamp(const CreationStamp&) : value_(Next()) {}
    CreationStamp& operator=(const CreationStamp&) { return *this; }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t Next() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
    std::uint64_t value_;
};

// T has `std::uint64_t creationOrder() const` and `gameObject().host()`.
template <class T>
class ComponentRegistry {
public:
    static ComponentRegistry& Instance() {
        static ComponentRegistry registry;
        return registry;
    }

    void Add(T& item) {
        std::vector<T*>& items = ListOf(item.gameObject().host());
        if (std::find(items.begin(), items.end(), &item) != items.end()) {
            return;
        }
        const auto place = std::upper_bound(
            items.begin(), items.end(), item.creationOrder(),
            [](std::uint64_t order, const T* other) { return order < other->creationOrder(); });
        items.insert(place, &item);
    }

    void Remove(T& item) {
        const SceneHost* host = item.gameObject().host();
        for (auto list = lists_.begin(); list != lists_.end(); ++list) {
            if (list->host != host) {
                continue;
            }
            std::erase(list->items, &item);
            if (list->items.empty()) {
                lists_.erase(list);  // a finished host leaves nothing behind
            }
            return;
        }
    }

    std::span<T* const> Of(const SceneHost* host) const {
        for (const HostList& list : lists_) {
            if (list.host == host) {
                return list.items;
            }
        }
        return {};
    }

private:
    struct HostList {
        const SceneHost* host;
        std::vector<T*> items;
    };

    std::vector<T*>& ListOf(const SceneHost* host) {
        for (HostList& list : lists_) {
            if (list.host == host) {
                return list.items;
            }
        }
        lists_.push_back(HostList{host, {}});
        return lists_.back().items;
    }

    std::vector<HostList> lists_;
};

}  // namespace engine
