/*
 * Keeps the life-cycle calls and frame lists of an object's components in step with its activity.
 * A switch first settles the flags of the whole subtree, then syncs each object whose state
 * changed. SyncComponent compares the wanted state with the calls already made and makes those
 * that are due, so repeating it is harmless. Life-cycle calls can re-enter this code, so each flag
 * is set before its call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/SceneHost.h"

namespace engine {

// Gives 0 until the component is both started and enabled, else all phases but the skipped ones:
// with Update (2) skipped, 7 becomes 5.
std::uint8_t GameObject::CallPhasesOf(const Component& component) {
    return component.startCalled_ && component.onEnableCalled_
               ? static_cast<std::uint8_t>(Component::kAllFramePhases & ~component.skippedPhases_)
               : std::uint8_t{0};
}

GameObject::GameObject(std::string objectName, ObjectFactory& factory, SceneHost* host)
    : name(std::move(objectName)),
      transform_(*this),
      liveness_(std::make_shared<Liveness>()),
      factory_(&factory),
      host_(host) {}

GameObject::~GameObject() {
    // The record is shared, so it can outlive the object and tell holders of the link that it is
    // gone.
    liveness_->alive = false;
}

void GameObject::SetLayer(int layer) {
    if (layer >= 0 && layer < 32) {
        layer_ = layer;
    }
}

GameObject& GameObject::CreateChild(std::string childName) {
    return factory_->CreateObject(std::move(childName), &transform_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Both pointers must be set before the sync below, which may run Awake and OnEnable before
    // Attach returns.
    component->owner_ = this;
    component->transform_ = &transform_;
    components_.push_back(std::move(component));
    if (components_.size() > kInlineCallPhases) {
        moreCallPhases_.push_back(0);
    }
    CallPhasesAt(components_.size() - 1) = 0;  // not started yet
    lookups_.fill({});                         // an earlier "none" may now be this one
    SyncComponent(*components_.back());
}

void GameObject::SetCallPhases(std::size_t index, std::uint8_t phases) {
    std::uint8_t& held = CallPhasesAt(index);
    if (held == phases) {
        return;
    }
    // The host gets the old and the new phases, so it can tell which ones were joined or left.
    if (host_ != nullptr) {
        host_->OnCallPhasesChanged(*this, index, held, phases);
    }
    held = phases;
}

// The component must be attached to this object, since the search has no end check. The index is
// also its slot in the frame call order, so it must stay the same while the component is listed.
std::size_t GameObject::IndexOf(const Component& component) const {
    std::size_t index = 0;
    while (components_[index].get() != &component) {
        ++index;
    }
    return index;
}

void GameObject::RefreshCallPhases(const Component& component) {
    SetCallPhases(IndexOf(component), CallPhasesOf(component));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes, and no component is synced.
    OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::RefreshHierarchyActivity(std::vector<GameObject*>& changed) {
    const Transform* parent = transform_.parent();
    const bool active =
        activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;  // the subtree below keeps its state too
    }
    // Set before the children are visited, because each child reads its parent's flag. Parents
    // therefore also come before their children in the list.
    activeInHierarchy_ = active;
    changed.push_back(this);
    for (Transform* child : transform_.children()) {
        child->gameObject().RefreshHierarchyActivity(changed);
    }
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool /*wasActiveInHierarchy*/) {
    if (host_ == nullptr) {
        // Templates never get life-cycle calls; only the flags follow.
        std::vector<GameObject*> ignored;
        RefreshHierarchyActivity(ignored);
        return;
    }
    std::vector<GameObject*>& changed = host_->AcquireScratch();
    // All flags are final before the first life-cycle call, so an Awake sees the whole subtree in
    // its new state.
    RefreshHierarchyActivity(changed);
    // A tree still being built gets its calls when the build ends. The calls below may switch
    // objects again; each sync reads the flags as they are then.
    for (std::size_t i = 0; lifecycleLive() && i < changed.size(); ++i) {
        changed[i]->SyncComponents();
    }
    host_->ReleaseScratch();
}

void GameObject::SyncComponents() {
    // Goes by index because a life-cycle call may attach another component and grow the list.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        SyncComponent(*components_[i]);
    }
}

void GameObject::SyncComponent(Component& component) {
    if (!lifecycleLive()) {
        return;
    }
    // The component's own enabled flag is left out, so Awake also runs on a disabled component of
    // an active object.
    const bool objectActive = activeInHierarchy_ && !destroying_;
    if (objectActive && !component.awakeCalled_) {
        component.awakeCalled_ = true;
        component.Awake();
    }
    // Awake may have switched things off; read the flags again.
    const bool wantEnabled = activeInHierarchy_ && !destroying_ && component.enabled_;
    if (wantEnabled && !component.onEnableCalled_) {
        // Set before the lists are updated, as CallPhasesOf reads it. The component joins the
        // lists before OnEnable, so if OnEnable disables it again, the nested sync finds the
        // entries to remove.
        component.onEnableCalled_ = true;
        const std::size_t index = IndexOf(component);
        SetCallPhases(index, CallPhasesOf(component));
        // Only a component that has not started waits for Start; one enabled again gets its frame
        // calls back through SetCallPhases.
        if (!component.startCalled_) {
            host_->starts_.Add(FrameCallList::OrderOf(creationIndex_, index), component);
        }
        component.OnEnable();
    } else if (!wantEnabled && component.onEnableCalled_) {
        component.onEnableCalled_ = false;
        const std::size_t index = IndexOf(component);
        // With onEnableCalled_ cleared the phases are 0, so the component is out of the frame
        // lists before OnDisable runs.
        SetCallPhases(index, CallPhasesOf(component));
        if (!component.startCalled_) {
            host_->starts_.Remove(FrameCallList::OrderOf(creationIndex_, index));
        }
        component.OnDisable();
    }
    // Disabling just the component leaves its sequences running; they stop when the object is
    // inactive or being destroyed.
    if (!activeInHierarchy_ || destroying_) {
        host_->coroutines().StopAll(component);
    }
}

}  // namespace engine
