#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
//
// Objects are made by a SceneHost (scene objects) or by a Prefab's template store (templates,
// which stay outside every scene and never get life-cycle calls). The life-cycle rules:
// - a component gets Awake the first time its object is active in the hierarchy, then
//   OnEnable whenever it becomes active-and-enabled, OnDisable when it stops being so;
// - objects made while a scene or a prefab is being built get those calls together once the
//   whole tree exists;
// - switching an object off stops the timed sequences of its components.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneHost;
class Prefab;

// Makes objects; the scene host and the template store of a prefab are the two kinds.
class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;
    virtual GameObject& CreateObject(std::string name, Transform* parent) = 0;
};

class GameObject {
public:
    GameObject(std::string objectName, ObjectFactory& factory, SceneHost* host);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const LivenessLink& liveness() const { return liveness_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(std::string_view other) const { return tag == other; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // A new child object under this one, made by the same factory.
    GameObject& CreateChild(std::string childName);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The answer for each type asked lately is kept until a component joins, so lookups made
    // every frame or for every contact cost a few compares instead of a cast per component.
    template <class T>
    T* GetComponent() const {
        const void* type = &kLookupKey<std::remove_cv_t<T>>;
        for (const ComponentLookup& lookup : lookups_) {
            if (lookup.type == type) {
                return static_cast<T*>(lookup.found);
            }
        }
        T* found = SearchComponent<T>();
        lookups_[nextLookup_] = {type, const_cast<std::remove_cv_t<T>*>(found)};
        nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % kLookupCount);
        return found;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
    }

    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (const Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }

    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &transform_; node != nullptr; node = node->parent()) {
            if (T* found = node->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isMarkedForDestroy() const { return markedForDestroy_; }
    bool isTemplate() const { return host_ == nullptr; }
    SceneHost* host() const { return host_; }
    const Prefab* sourcePrefab() const { return sourcePrefab_; }

private:
    friend class SceneHost;
    friend class Transform;
    friend class Component;
    friend class Prefab;

    // One address per component type, the key of the lookups kept.
    template <class T>
    static constexpr char kLookupKey = 0;
    struct ComponentLookup {
        const void* type = nullptr;
        void* found = nullptr;
    };
    static constexpr std::size_t kLookupCount = 4;

    template <class T>
    T* SearchComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    void Attach(std::unique_ptr<Component> component);
    // Brings every component's Awake/OnEnable/OnDisable state in line with the flags.
    void SyncComponents();
    void SyncComponent(Component& component);
    bool lifecycleLive() const { return host_ != nullptr && lifecycleLive_; }
    std::size_t IndexOf(const Component& component) const;  // one of this object's
    // After the component started, was switched on or off, or found a call of its class empty.
    void RefreshCallPhases(const Component& component);
    // Keeps the host's lists of frame calls in step with the component's byte.
    void SetCallPhases(std::size_t index, std::uint8_t phases);
    static std::uint8_t CallPhasesOf(const Component& component);
    void OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);
    void RefreshHierarchyActivity(std::vector<GameObject*>& changed);

    Transform transform_;
    LivenessLink liveness_;
    ObjectFactory* factory_;
    SceneHost* host_;
    const Prefab* sourcePrefab_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // For each component, the frame calls the host's walks make on it now (its class takes
    // them, it has started and it is on), side by side in the object for its first components:
    // a change of a byte is what moves the component into or out of the host's lists.
    static constexpr std::size_t kInlineCallPhases = 8;
    std::uint8_t& CallPhasesAt(std::size_t index) {
        return index < kInlineCallPhases ? inlineCallPhases_[index]
                                         : moreCallPhases_[index - kInlineCallPhases];
    }
    std::array<std::uint8_t, kInlineCallPhases> inlineCallPhases_{};
    std::vector<std::uint8_t> moreCallPhases_;
    mutable std::array<ComponentLookup, kLookupCount> lookups_{};
    mutable std::uint8_t nextLookup_ = 0;
    int layer_ = 0;
    std::uint64_t creationIndex_ = 0;  // order of making in its host
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool lifecycleLive_ = false;
    bool markedForDestroy_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
};

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
