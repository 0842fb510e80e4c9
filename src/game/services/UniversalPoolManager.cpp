/*
 * Keeps switched-off objects in one ring buffer for each key and hands the oldest back out.
 * GetObject looks the key up, drops queued entries that are gone and instantiates a copy when
 * nothing usable is left; ReturnObject adds an object to its key's queue. The two share
 * _handingOut, which marks an object being switched off on its way to the caller, so that it is
 * not filed as free.
 */
#include "game/services/UniversalPoolManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/UniversalPoolAble.h"

namespace game {

engine::Ref<UniversalPoolManager> UniversalPoolManager::Instance;

// ---- the queue -----------------------------------------------------------------------------

void UniversalPoolManager::FreeQueue::Push(engine::GameObject& object) {
    // Growing first also covers the initial state without slots, where the modulo below would
    // divide by zero.
    if (count_ == slots_.size()) {
        Grow();
    }
    slots_[(head_ + count_) % slots_.size()] = engine::Ref<engine::GameObject>(object);
    ++count_;
}

engine::Ref<engine::GameObject> UniversalPoolManager::FreeQueue::PopOldest() {
    // Leaves an empty Ref in the slot, so the queue keeps no reference to an object it has given
    // out.
    engine::Ref<engine::GameObject> oldest = std::exchange(slots_[head_], nullptr);
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return oldest;
}

void UniversalPoolManager::FreeQueue::Grow() {
    constexpr std::size_t kFirstCapacity = 8;
    std::vector<engine::Ref<engine::GameObject>> grown(slots_.empty() ? kFirstCapacity
                                                                      : slots_.size() * 2);
    // Unrolls the ring so that the oldest lands in slot 0: with 8 full slots and head_ at 3, slots
    // 3 to 7 move to 0 to 4, and slots 0 to 2 move to 5 to 7.
    for (std::size_t i = 0; i < count_; ++i) {
        grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    }
    slots_ = std::move(grown);
    head_ = 0;
}

// ---- the manager ---------------------------------------------------------------------------

void UniversalPoolManager::Awake() {
    // A second manager in the same scene keeps its own, unused, dictionary.
    if (!Instance || Instance->gameObject().isMarkedForDestroy()) {
        Instance = this;
    }
}

void UniversalPoolManager::OnDestroy() {
    // Only the registered manager clears Instance; a second one going away leaves it alone.
    if (Instance == this) {
        Instance.Reset();
    }
}

engine::GameObject& UniversalPoolManager::GetObject(const UniversalPoolAble& universalPoolAble,
                                                    bool isDeActive) {
    const auto found = ObjectPool.find(universalPoolAble.objectName);
    if (found == ObjectPool.end()) {
        return CreateNewPool(universalPoolAble, isDeActive);
    }
    engine::GameObject* object = TakeOldestUsable(found->second);
    if (object == nullptr) {
        object = &CreateNewObject(universalPoolAble);
    }
    if (isDeActive) {
        SwitchOffWithoutFiling(*object);
    }
    return *object;
}

void UniversalPoolManager::ReturnObject(const UniversalPoolAble& universalPoolAble) {
    engine::GameObject& object = universalPoolAble.gameObject();
    const bool neverReusable = object.isMarkedForDestroy() || gameObject().isMarkedForDestroy();
    if (&object == _handingOut || neverReusable) {
        return;
    }
    // try_emplace builds the key only for a new queue.
    ObjectPool.try_emplace(universalPoolAble.objectName).first->second.Push(object);
}

bool UniversalPoolManager::HasQueue(std::string_view objectName) const {
    return ObjectPool.find(objectName) != ObjectPool.end();
}

std::size_t UniversalPoolManager::FreeCount(std::string_view objectName) const {
    const auto found = ObjectPool.find(objectName);
    return found == ObjectPool.end() ? 0 : found->second.size();
}

engine::GameObject& UniversalPoolManager::CreateNewObject(
    const UniversalPoolAble& universalPoolAble) {
    return engine::Instantiate(universalPoolAble).gameObject();
}

engine::GameObject& UniversalPoolManager::CreateNewPool(const UniversalPoolAble& universalPoolAble,
                                                        bool isDeActive) {
    engine::GameObject& object = engine::Instantiate(universalPoolAble).gameObject();
    if (isDeActive) {
        SwitchOffWithoutFiling(object);
    }
    return object;
}

engine::GameObject* UniversalPoolManager::TakeOldestUsable(FreeQueue& queue) {
    while (!queue.empty()) {
        // An unusable entry is popped for good, so it is met here only once.
        engine::GameObject* object = queue.PopOldest().Get();
        if (object != nullptr && !object->isMarkedForDestroy()) {
            return object;
        }
    }
    return nullptr;
}

void UniversalPoolManager::SwitchOffWithoutFiling(engine::GameObject& object) {
    // Set before SetActive, because UniversalPoolAble::OnDisable calls ReturnObject, which skips
    // the marked object; cleared afterwards so that a later switch-off files it.
    _handingOut = &object;
    object.SetActive(false);
    _handingOut = nullptr;
}

}  // namespace game
