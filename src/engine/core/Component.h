#pragma once
// Base of everything that sits on a scene object and takes life-cycle calls.
//
// Order within a frame (see SceneHost::RunFrame): Start (once, before the first update, in the
// frame after the component became active), FixedUpdate per fixed step, Update, LateUpdate.
// Awake runs once, the first time the object is active; OnEnable / OnDisable follow the
// object's activity and the component's own enabled flag; OnDestroy runs once at the end of
// the frame in which the object was destroyed, on components that were ever awake.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;

using CoroutineId = std::uint64_t;

// A group of component classes that a walk over every component tells apart without a cast
// (the UI's, for one): their base class asks for an id once and hands it on. 0 is no family.
using ComponentFamily = std::uint8_t;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    ComponentFamily family() const { return family_; }
    static ComponentFamily NewFamily();
    Transform& transform() const { return *transform_; }
    const LivenessLink& liveness() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy (OnEnable has run).
    bool isActiveAndEnabled() const { return onEnableCalled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed sequences: run on this component and stop when its object is switched off or
    // destroyed. Starting one on an object that is not active does nothing and returns 0.
    CoroutineId StartCoroutine(Coroutine sequence);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Calls scheduled by name in game time. The name identifies the call for CancelInvoke;
    // a call whose component is destroyed does not run.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the host that this class has no such call, so it is never made
    // again: a scene of many quiet components pays nothing for them each frame.
    virtual void FixedUpdate() { SkipFramePhase(kFixedUpdatePhase); }
    virtual void Update() { SkipFramePhase(kUpdatePhase); }
    virtual void LateUpdate() { SkipFramePhase(kLateUpdatePhase); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}

    // Bits of the calls made every frame or fixed step.
    static constexpr std::uint8_t kFixedUpdatePhase = 1;
    static constexpr std::uint8_t kUpdatePhase = 2;
    static constexpr std::uint8_t kLateUpdatePhase = 4;
    static constexpr std::uint8_t kAllFramePhases = 7;

protected:
    explicit Component(ComponentFamily family) : family_(family) {}

private:
    friend class GameObject;
    friend class SceneHost;

    void SkipFramePhase(std::uint8_t phase);

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, kept here so the read is inline
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool onEnableCalled_ = false;
    bool startCalled_ = false;
    std::uint8_t skippedPhases_ = 0;  // frame calls this class leaves empty
    ComponentFamily family_ = 0;
};

}  // namespace engine

// The template members are defined at the end of GameObject.h.
