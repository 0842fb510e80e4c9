#pragma once
// The object pool of one scene: free copies of templates, kept in first-in-first-out queues
// keyed by `UniversalPoolAble::objectName`.
//
// The pool never switches an object on and never destroys one. A user takes an object with
// GetObject(template, false), places it and switches it on; switching it off files it back
// (UniversalPoolAble does that). A key's queue appears when the first object of that key comes
// back and is never removed; queues only grow.
//
// Objects that can never be reused are not handed out: an object on its way out (destroyed,
// or returned while this pool itself is being destroyed, as when the scene unloads) is not
// filed, and a queued object that was destroyed while free is skipped.
//
// isDeActive = true: the object is handed out switched off, whichever way it was found (reused
// from its queue, or made new for a missing or an empty queue), and that switch-off does not
// file it in its queue, so it is never both handed out and free. Any switch-off after it is
// back in the caller's hands files it as usual. The game itself always passes false.
//
// Once the queues are warm, GetObject and ReturnObject allocate nothing: each queue is a ring
// buffer that only grows, and keys are looked up without building a string.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class UniversalPoolAble;

class UniversalPoolManager : public engine::Component {
public:
    // The pool of the current scene; empty once that manager is destroyed.
    static engine::Ref<UniversalPoolManager> Instance;

    // A free copy of the template's pool key, oldest first, or a new copy made at the scene
    // root (switched on already if the template is).
    engine::GameObject& GetObject(const UniversalPoolAble& universalPoolAble, bool isDeActive);
    // Files the member's object as free under its objectName.
    void ReturnObject(const UniversalPoolAble& universalPoolAble);

    // Read-only views of the dictionary, for tools and tests.
    bool HasQueue(std::string_view objectName) const;
    std::size_t FreeCount(std::string_view objectName) const;  // 0 without a queue

private:
    // First in, first out; grows by doubling and never shrinks.
    class FreeQueue {
    public:
        void Push(engine::GameObject& object);
        engine::Ref<engine::GameObject> PopOldest();  // the queue must not be empty
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }

    private:
        void Grow();

        std::vector<engine::Ref<engine::GameObject>> slots_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
    };

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject& CreateNewObject(const UniversalPoolAble& universalPoolAble);
    engine::GameObject& CreateNewPool(const UniversalPoolAble& universalPoolAble, bool isDeActive);
    // The oldest queued object that still exists, or nullptr once the queue runs dry.
    static engine::GameObject* TakeOldestUsable(FreeQueue& queue);
    void SwitchOffWithoutFiling(engine::GameObject& object);

    std::map<std::string, FreeQueue, std::less<>> ObjectPool;
    const engine::GameObject* _handingOut = nullptr;
};

}  // namespace game
