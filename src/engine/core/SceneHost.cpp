/*
 * Owns the objects of a running scene and drives them through each frame: clock, starts, fixed
 * steps, updates, timed work, drawing and clean-up. Destroying an object and requesting a scene
 * only leave a note during the frame; EndOfFrame acts on both, so code running earlier in the
 * frame keeps valid objects. Objects made inside a batch are held back from life-cycle calls until
 * the outermost batch ends. Components sit in the start and update lists under a key made from
 * their object's creation index and their slot.
 */
#include "engine/core/SceneHost.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/log/Log.h"

namespace engine {

SceneHost* SceneHost::current_ = nullptr;

// Hosts nest: the new one becomes current and remembers the one before, so they must be destroyed
// in reverse order of making. The first frame's time counts from this clock reading.
SceneHost::SceneHost(Clock& clock)
    : previous_(current_), clock_(clock), lastClockReading_(clock.Now()) {
    current_ = this;
}

SceneHost::~SceneHost() {
    for (const auto& object : objects_) {
        MarkForDestroy(*object);
    }
    // Runs before the runners are cleared and while this host is still current, because OnDisable
    // and OnDestroy may use either.
    ProcessDestroyed();
    tweens_.KillAll();
    coroutines_.Clear();
    scheduler_.Clear();
    for (FrameSystem* system : systems_) {
        system->joinedHost_ = nullptr;  // they may outlive the host now
    }
    current_ = previous_;
}

SceneHost& SceneHost::Current() {
    assert(current_ != nullptr && "no scene host is running");
    return *current_;
}

// ---- scratch lists -------------------------------------------------------------------------

std::vector<GameObject*>& SceneHost::AcquireScratch() {
    if (scratchDepth_ == scratch_.size()) {
        scratch_.emplace_back();
    }
    // Lists are handed out as a stack, so a nested user gets one of its own. Each acquire needs a
    // matching release, innermost first; cleared lists keep their capacity for the next user.
    std::vector<GameObject*>& list = scratch_[scratchDepth_++];
    list.clear();
    return list;
}

void SceneHost::ReleaseScratch() {
    --scratchDepth_;
}

// ---- objects -------------------------------------------------------------------------------

GameObject& SceneHost::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), *this, this));
    ++objectsCreated_;
    GameObject& object = *objects_.back();
    // The index only grows, which lets RunStarts recognise objects made during its walk.
    object.creationIndex_ = objectsCreated_;
    if (batchDepth_ > 0) {
        batchObjects_.push_back(&object);
    } else {
        object.lifecycleLive_ = true;
    }
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

void SceneHost::EndBatch() {
    assert(batchDepth_ > 0);
    // A scene builder that instantiates a prefab takes the depth 1, 2, 1, 0, and only the last
    // step delivers the calls.
    if (--batchDepth_ > 0) {
        return;
    }
    std::vector<GameObject*>& made = AcquireScratch();
    // Swapping leaves batchObjects_ empty, so a batch begun by an Awake below collects into a
    // different list from the one being walked.
    made.swap(batchObjects_);
    // Every object goes live before the first one is synced, so an Awake that reaches another
    // object of the batch finds it live too.
    for (GameObject* object : made) {
        object->lifecycleLive_ = true;
    }
    for (GameObject* object : made) {
        if (!object->destroying_) {
            object->SyncComponents();
        }
    }
    made.clear();
    ReleaseScratch();
}

// The copy has had its Awake calls on return, unless an outer batch is still open; then they wait
// for that batch to end.
GameObject& SceneHost::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBatch();
    GameObject& root = CreateObject(prefab.name(), parent);
    root.sourcePrefab_ = &prefab;
    prefab.Build(root);
    EndBatch();
    return root;
}

Component& SceneHost::InstantiateLike(const Component& templateComponent, Transform* parent) {
    const GameObject& holder = templateComponent.gameObject();
    const GameObject& templateRoot = holder.transform().root().gameObject();
    assert(templateRoot.sourcePrefab() != nullptr && "only templates can be instantiated");
    // The whole tree is built even when the component sits on a child of the template.
    GameObject& copy = Instantiate(*templateRoot.sourcePrefab(), parent);
    return Prefab::Corresponding(templateComponent, copy);
}

void SceneHost::MarkForDestroy(GameObject& object) {
    // The count rises once per object however often it is marked, since ProcessDestroyed subtracts
    // each object once. Children are visited even below a marked parent, which catches those
    // attached since.
    if (!object.markedForDestroy_) {
        object.markedForDestroy_ = true;
        ++pendingDestroyCount_;
    }
    for (Transform* child : object.transform().children()) {
        MarkForDestroy(child->gameObject());
    }
}

void SceneHost::Destroy(GameObject& object) {
    if (object.host_ != this) {
        Log::Error("Destroy was called on an object that is not in this scene: " + object.name);
        return;
    }
    MarkForDestroy(object);
}

void SceneHost::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because UnloadScene asks each object's root, so the whole tree
    // survives.
    object.transform().root().gameObject().persistent_ = true;
}

void SceneHost::ForgetComponent(Component& component) {
    scheduler_.CancelAll(component);
    coroutines_.StopAll(component);
}

void SceneHost::ProcessDestroyed() {
    // OnDisable and OnDestroy may mark more objects, so passes repeat until none are pending.
    // Setting destroying_ keeps an object from being collected twice.
    while (pendingDestroyCount_ > 0) {
        std::vector<GameObject*>& doomed = AcquireScratch();
        for (const auto& object : objects_) {
            if (object->markedForDestroy_ && !object->destroying_) {
                object->destroying_ = true;
                doomed.push_back(object.get());
            }
        }
        pendingDestroyCount_ -= static_cast<int>(doomed.size());
        for (GameObject* object : doomed) {
            // All of the pass's OnDisable calls come before its first OnDestroy.
            object->SyncComponents();  // OnDisable where OnEnable had run
        }
        for (GameObject* object : doomed) {
            // Indexing stays valid if OnDestroy adds a component and the vector reallocates; an
            // iterator would not.
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component& component = *object->components_[i];
                if (component.awakeCalled_) {
                    component.OnDestroy();
                }
            }
        }
        for (GameObject* object : doomed) {
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                // The lists hold components by order key, so the entries must go while the
                // components still exist.
                object->SetCallPhases(i, 0);
                starts_.Remove(FrameCallList::OrderOf(object->creationIndex_, i));
                ForgetComponent(*object->components_[i]);
            }
            object->liveness_->alive = false;
            // A live child parented under a dying object after it was marked stays alive.
            for (Transform* child : std::vector<Transform*>(object->transform().children())) {
                // The loop runs over a copy because SetParent changes the child list itself.
                if (!child->gameObject().destroying_) {
                    child->SetParent(nullptr);
                }
            }
            Transform* parent = object->transform().parent();
            // Only a surviving parent needs its child list corrected; a dying one goes in the same
            // erase.
            if (parent != nullptr && !parent->gameObject().destroying_) {
                object->transform().DetachFromParent();
            }
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const auto& object) { return object->destroying_; }),
                       objects_.end());
        ReleaseScratch();
    }
}

// ---- scenes --------------------------------------------------------------------------------

void SceneHost::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

// Only records the name, so a later request in the same frame replaces an earlier one.
bool SceneHost::LoadScene(const std::string& name) {
    if (scenes_.find(name) == scenes_.end()) {
        Log::Error("cannot load scene \"" + name + "\": no scene of that name is registered");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void SceneHost::UnloadScene() {
    for (const auto& object : objects_) {
        if (!object->transform().root().gameObject().persistent_) {
            MarkForDestroy(*object);
        }
    }
    ProcessDestroyed();
}

bool SceneHost::LoadSceneImmediately(const std::string& name) {
    const auto scene = scenes_.find(name);
    if (scene == scenes_.end()) {
        Log::Error("cannot load scene \"" + name + "\": no scene of that name is registered");
        return false;
    }
    // Reached only once the name is known to be registered, so a failed load leaves the running
    // scene untouched. The old objects are gone before the builder makes new ones.
    UnloadScene();
    activeScene_ = name;
    BeginBatch();
    scene->second(*this);
    EndBatch();
    return true;
}

// ---- the frame loop ------------------------------------------------------------------------

void SceneHost::AddSystem(FrameSystem& system) {
    systems_.push_back(&system);
    system.joinedHost_ = this;
}

void FrameSystem::LeaveHost() {
    // The host's destructor clears joinedHost_, so a system that outlives its host does nothing
    // here.
    if (joinedHost_ != nullptr) {
        joinedHost_->RemoveSystem(*this);
    }
}

void SceneHost::RemoveSystem(FrameSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
    system.joinedHost_ = nullptr;
}

void SceneHost::RunFrame() {
    AdvanceClock();
    // 1. Read input.
    for (FrameSystem* system : systems_) {
        system->BeginFrame();
    }
    // 2. Start, once, on components that became active since the last frame.
    RunStarts();
    // 3. Fixed steps while the accumulated game time allows: FixedUpdate, physics, contacts.
    RunFixedSteps();
    // 4. Update.
    updates_.Walk(&Component::Update);
    // 5. Scheduled calls that are due.
    scheduler_.RunDue(time_.time);
    // 6. Timed sequences whose wait is over.
    coroutines_.ResumeDue(time_);
    // 7. Tweens.
    tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime);
    // 8. LateUpdate (cameras follow what moved).
    lateUpdates_.Walk(&Component::LateUpdate);
    // 9. Draw.
    for (FrameSystem* system : systems_) {
        system->Draw();
    }
    // 10. End of frame: remove destroyed objects, then load a requested scene; the systems'
    // EndFrame.
    EndOfFrame();
}

void SceneHost::AdvanceClock() {
    const double now = clock_.Now();
    // A clock that runs backwards counts as 0, and a long stall is cut: with a maximum of 0.25, a
    // 3 second pause advances time by 0.25.
    const double elapsed =
        std::clamp(now - lastClockReading_, 0.0, static_cast<double>(time_.maximumDeltaTime));
    lastClockReading_ = now;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(elapsed);
    time_.unscaledTime += elapsed;
    // Scaled time also feeds the fixed accumulator, so a timeScale of 0 adds no fixed steps, while
    // unscaled time runs on.
    time_.deltaTime = static_cast<float>(elapsed) * time_.timeScale * time_.speedUp;
    time_.time += time_.deltaTime;
    time_.fixedAccumulator += time_.deltaTime;
}

void SceneHost::RunStarts() {
    if (starts_.empty()) {
        return;
    }
    // The walk goes over the objects as they were when it began, each one's components as they
    // were when it reached the object. Components enabled by the Start calls below start in
    // this walk if it has not passed them yet, else in the next frame's.
    const std::uint64_t newestObject = objectsCreated_;
    const GameObject* reached = nullptr;
    std::size_t reachedCount = 0;
    starts_.Visit([&](Component& component, std::uint64_t order) {
        GameObject& object = *component.owner_;
        if (object.creationIndex_ > newestObject) {
            return;
        }
        if (&object != reached) {
            reached = &object;
            reachedCount = object.components_.size();
        }
        // Returning without Remove keeps the entry, so a component that is not ready is looked at
        // again next frame. One added by a Start on the same object has a slot at or past
        // reachedCount and waits too.
        if (FrameCallList::SlotOf(order) >= reachedCount || object.markedForDestroy_ ||
            !object.activeInHierarchy_ || !object.lifecycleLive_ || !component.onEnableCalled_ ||
            component.startCalled_) {
            return;
        }
        // Set before RefreshCallPhases, which counts only started components. The component thus
        // joins the update lists before its Start runs and can get Update in this same frame.
        component.startCalled_ = true;
        starts_.Remove(order);
        object.RefreshCallPhases(component);
        component.Start();
    });
}

void SceneHost::RunFixedSteps() {
    // A step is due when the accumulator holds a full step, give or take float rounding.
    constexpr double kStepTolerance = 1e-7;
    const double step = time_.fixedDeltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The tolerance
    // can leave the accumulator just below zero, which the next frame's time makes up.
    while (time_.fixedAccumulator + kStepTolerance >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        fixedUpdates_.Walk(&Component::FixedUpdate);
        for (FrameSystem* system : systems_) {
            system->FixedStep(time_.fixedDeltaTime);
        }
        time_.inFixedStep = false;
    }
}

void SceneHost::OnCallPhasesChanged(const GameObject& object, std::size_t slot, std::uint8_t before,
                                    std::uint8_t after) {
    const std::uint64_t order = FrameCallList::OrderOf(object.creationIndex_, slot);
    Component& component = *object.components_[slot];
    const auto follow = [&](FrameCallList& list, std::uint8_t phase) {
        // The XOR leaves only changed phases: going from Update to Update plus LateUpdate touches
        // just the LateUpdate list.
        if (((before ^ after) & phase) == 0) {
            return;
        }
        if ((after & phase) != 0) {
            list.Add(order, component);
        } else {
            list.Remove(order);
        }
    };
    follow(fixedUpdates_, Component::kFixedUpdatePhase);
    follow(updates_, Component::kUpdatePhase);
    follow(lateUpdates_, Component::kLateUpdatePhase);
}

void SceneHost::EndOfFrame() {
    ProcessDestroyed();
    if (pendingScene_) {
        const std::string scene = std::move(*pendingScene_);
        // Cleared before loading, so a LoadScene call made by the new scene's builder or Awake is
        // kept for the next frame.
        pendingScene_.reset();
        LoadSceneImmediately(scene);
    }
    for (FrameSystem* system : systems_) {
        system->EndFrame();
    }
}

}  // namespace engine
