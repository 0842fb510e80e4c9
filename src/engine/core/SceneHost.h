#pragma once
// The scene host: owns the scene objects, runs their life cycle and the frame loop.
//
// One host is current at a time (the newest one constructed); the static front ends (Time,
// Instantiate, Destroy, SceneManager, ...) act on it. Objects live in creation order, which
// is also the order of every update pass and of find-by-type, so a persistent object is found
// before a copy that a reloaded scene brings.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/CoroutineRunner.h"
#include "engine/core/FrameCallList.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class Prefab;

class SceneHost final : public ObjectFactory {
public:
    using SceneBuilder = std::function<void(SceneHost&)>;

    explicit SceneHost(Clock& clock);
    ~SceneHost() override;
    SceneHost(const SceneHost&) = delete;
    SceneHost& operator=(const SceneHost&) = delete;

    static SceneHost& Current();
    static SceneHost* CurrentOrNull() { return current_; }

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent) override;
    GameObject& CreateObject(std::string name) { return CreateObject(std::move(name), nullptr); }
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // A copy of the template that holds templateComponent; returns the matching component.
    Component& InstantiateLike(const Component& templateComponent, Transform* parent);
    // Marks the object and its subtree; they go at the end of the frame.
    void Destroy(GameObject& object);
    // Keeps the object's root (and so the object) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->isMarkedForDestroy() ||
                (!includeInactive && !object->activeInHierarchy())) {
                continue;
            }
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Every one, in creation order, skipping marked objects (and inactive ones unless asked).
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!object->isMarkedForDestroy() && (includeInactive || object->activeInHierarchy())) {
                object->GetComponents(out);
            }
        }
    }
    // The same, on objects of that name only: only their components are cast.
    template <class T>
    void FindNamedObjectsOfType(std::vector<T*>& out, std::string_view objectName,
                                bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->name == objectName && !object->isMarkedForDestroy() &&
                (includeInactive || object->activeInHierarchy())) {
                object->GetComponents(out);
            }
        }
    }
    std::size_t objectCount() const { return objects_.size(); }
    // Objects made since the host was, destroyed ones included: what a pool should keep still.
    std::uint64_t objectsCreated() const { return objectsCreated_; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Takes effect at the end of the current frame; false (and an error line) for an
    // unknown name.
    bool LoadScene(const std::string& name);
    // Unloads the current scene and builds the named one now; for start-up and tests,
    // never from inside a frame.
    bool LoadSceneImmediately(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // The frame loop.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    void RunFrame();

    // False when nothing will ever draw this host's frames (a headless run): work that only
    // feeds the picture, such as particles, may then be left out. True unless told.
    bool drawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    // A request to end the run (a Quit button): the front end's window loop ends on it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    CoroutineRunner& coroutines() { return coroutines_; }
    TweenRunner& tweens() { return tweens_; }
    int targetFrameRate = -1;  // -1: the platform's default (vsync)

    // Builds every object made inside the call first, then runs their Awake/OnEnable.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

private:
    friend class GameObject;

    // Reusable lists for re-entrant walks over objects, so walks allocate nothing once warm.
    class ScratchList;
    std::vector<GameObject*>& AcquireScratch();
    void ReleaseScratch();

    void AdvanceClock();
    void RunStarts();
    void RunFixedSteps();
    // A component's frame calls changed: it joins or leaves the lists of those calls.
    void OnCallPhasesChanged(const GameObject& object, std::size_t slot, std::uint8_t before,
                             std::uint8_t after);
    void EndOfFrame();
    void ProcessDestroyed();
    void UnloadScene();
    void ForgetComponent(Component& component);
    void MarkForDestroy(GameObject& object);

    static SceneHost* current_;
    SceneHost* previous_;
    Clock& clock_;
    double lastClockReading_ = 0.0;
    TimeState time_;
    Scheduler scheduler_;
    CoroutineRunner coroutines_;
    TweenRunner tweens_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    FrameCallList starts_;  // enabled, not started yet
    FrameCallList fixedUpdates_;
    FrameCallList updates_;
    FrameCallList lateUpdates_;
    std::uint64_t objectsCreated_ = 0;
    std::vector<GameObject*> batchObjects_;
    std::deque<std::vector<GameObject*>> scratch_;
    std::size_t scratchDepth_ = 0;
    std::vector<FrameSystem*> systems_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    int batchDepth_ = 0;
    bool quitRequested_ = false;
    bool drawn_ = true;
    int pendingDestroyCount_ = 0;
};

}  // namespace engine
