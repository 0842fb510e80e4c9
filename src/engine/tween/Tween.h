#pragma once
// One running tween (a slot of a TweenRunner's pool) and the handle game code holds to it.
//
// Rules every tween follows:
// - It animates from the value read when it is created to its end value over its duration,
//   with an ease (OutQuad unless told otherwise), in game time or, after SetUpdate(true), in
//   unscaled time. A delay, if any, runs first on the same clock; the value is not touched
//   while it runs.
// - Each frame in which its clock advances it writes once, then calls OnUpdate. The last write
//   is exactly the end value; after it come OnUpdate and then OnComplete, once. Eases that
//   overshoot (Back, Elastic) carry every value type past its ends in between, unclamped;
//   rotations go on along the same shortest arc.
// - A frame in which its clock did not advance (delta 0, e.g. game time at time scale 0) makes
//   it write nothing and call nothing. Exception: a duration of 0 (or less) writes the end value
//   and completes at its first update once any delay is over, even if that update has delta 0.
// - Bound to an object by SetLink, it is removed without writing or calling anything as soon as
//   the link reads dead.
// - Several tweens may write the same value; none stops another. In a frame they write in
//   the order they were created, so the newest one's value is what is left.
//
// Handles carry a generation: once a tween has finished or been killed, its handle reads
// inactive and every call on it does nothing, even after the slot holds a new tween. A handle
// must not outlive its runner.

#include <cstdint>
#include <functional>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
class TweenRunner;

// What a tween writes: a value of type T from `from` to `to`, through `write`.
template <class T>
struct ValueTrack {
    std::function<void(T)> write;
    T from;
    T to;
};

// A rotation shake around `start`: random Euler offsets (degrees) that fade out and end on
// `start`. The path is regenerated from `seed` on every write, so it needs no storage.
struct ShakeTrack {
    std::function<void(Quaternion)> write;
    Quaternion start;
    Vector3 strength;
    int offsetCount = 1;
    float randomness = 90.0f;
    bool fadeOut = true;
    std::uint32_t seed = 0;

    // The Euler offset at progress p in [0, 1]; defined with the shake helper (Tweens.cpp).
    Vector3 OffsetAt(float p) const;
};

using TweenTrack = std::variant<std::monostate, ValueTrack<float>, ValueTrack<Vector3>,
                                ValueTrack<Quaternion>, ValueTrack<Color>, ShakeTrack>;

class TweenHandle {
public:
    TweenHandle() = default;  // empty: inactive, every call does nothing

    bool IsActive() const;
    TweenHandle SetDelay(float seconds) const;  // meant for right after creation
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetUpdate(bool unscaledTime) const;
    TweenHandle SetLink(LivenessLink link) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Stops the tween; with complete, it first writes the end value and calls OnUpdate and
    // OnComplete (unless its link is dead, or it is already completing).
    void Kill(bool complete = false) const;

private:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, std::uint32_t slot, std::uint32_t generation)
        : runner_(runner), slot_(slot), generation_(generation) {}

    Tween* Target() const;

    TweenRunner* runner_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A pool slot. Only the runner drives it; game code goes through TweenHandle.
class Tween {
public:
    enum class State : std::uint8_t { Free, Active, Completing, Dead };

    void Begin(TweenTrack track, float duration, std::uint64_t startedAt);
    void Advance(float scaledDelta, float unscaledDelta);
    // Writes the end value, then calls OnUpdate and OnComplete; ends dead.
    void Complete();
    // Ends the tween here; the generation moves on so that its handles go stale.
    void Die();
    // Drops the captured state so the slot can be reused; the runner calls it once it is safe.
    void Clear();

    bool live() const { return state_ == State::Active || state_ == State::Completing; }
    bool completing() const { return state_ == State::Completing; }
    bool dead() const { return state_ == State::Dead; }
    // True while its own code (a write or a callback) is running: it must not be cleared then.
    bool busy() const { return depth_ > 0; }
    std::uint32_t generation() const { return generation_; }
    std::uint64_t startedAt() const { return startedAt_; }

    void SetDelay(float seconds) { delay_ = seconds; }
    void SetEase(Ease ease) { ease_ = ease; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetLink(LivenessLink link) { link_ = std::move(link); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

private:
    // Marks the slot busy for as long as it is in scope.
    struct Busy {
        explicit Busy(int& depth) : depth_(depth) { ++depth_; }
        ~Busy() { --depth_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        int& depth_;
    };

    bool linkDead() const { return link_ && !link_->alive; }
    // Runs the delay down by delta; returns false while it is not over, else puts the time
    // left over into `step`.
    bool ConsumeDelay(float delta, float& step);
    void WriteAt(float easedProgress);
    void WriteEnd();
    void Notify(const std::function<void()>& callback);

    TweenTrack track_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    LivenessLink link_;
    std::uint64_t startedAt_ = 0;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;
    std::uint32_t generation_ = 0;
    int depth_ = 0;
    Ease ease_ = Ease::OutQuad;
    State state_ = State::Free;
    bool unscaled_ = false;
};

}  // namespace engine
