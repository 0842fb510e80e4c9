#pragma once
// Weak references between scene objects and components.
//
// Every scene object owns one Liveness record, shared with the Refs that point at it or at
// its components and transform. Destroying the object clears the record, so every Ref to it
// reads as empty from then on. Copying a Ref allocates nothing.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct Liveness {
    bool alive = true;
};
using LivenessLink = std::shared_ptr<Liveness>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads naturally as `Ref<T> r = nullptr`
    Ref(T* target) {        // NOLINT: implicit, like a pointer
        if (target != nullptr) {
            ptr_ = target;
            life_ = target->liveness();
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT
        : ptr_(other.Get()), life_(ptr_ != nullptr ? other.link() : nullptr) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "dereferenced an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two refs are equal when they read the same target (two empty refs are equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const LivenessLink& link() const { return life_; }

private:
    T* ptr_ = nullptr;
    LivenessLink life_;
};

}  // namespace engine
