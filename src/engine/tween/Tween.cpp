/*
 * Carries one tween through its life and forwards handle calls to it. A frame's delta first pays
 * off the delay, and what is left moves the elapsed time, whose eased fraction is written through
 * the track. Writes and callbacks run outside code that may kill this very tween, so state and
 * link are checked again before each callback, and the slot is marked busy until the outermost
 * call returns. Dying only changes the state and generation; captured data is dropped later by
 * Clear.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

float Interpolate(float from, float to, float p) {
    return from + (to - from) * p;
}

Vector3 Interpolate(const Vector3& from, const Vector3& to, float p) {
    return from + (to - from) * p;
}

Color Interpolate(const Color& from, const Color& to, float p) {
    return {Interpolate(from.r, to.r, p), Interpolate(from.g, to.g, p),
            Interpolate(from.b, to.b, p), Interpolate(from.a, to.a, p)};
}

// Slerp the shortest way (q and -q are the same rotation, so flip to the near one). Progress
// outside [0, 1] (Back and Elastic eases) extrapolates along the same arc.
Quaternion Interpolate(const Quaternion& from, Quaternion to, float p) {
    float cosAngle = glm::dot(from, to);
    if (cosAngle < 0.0f) {
        to = -to;
        cosAngle = -cosAngle;
    }
    if (cosAngle > 0.9995f) {
        return glm::normalize(from + (to - from) * p);  // nearly equal: sin(angle) would vanish
    }
    const float angle = std::acos(cosAngle);
    // The weights follow the angle: for quaternions 90 degrees apart and p = 0.5, each gets
    // sin(45) / sin(90), about 0.707, and the result keeps unit length.
    return (from * std::sin((1.0f - p) * angle) + to * std::sin(p * angle)) / std::sin(angle);
}

// A track holds monostate before Begin and after Clear; std::visit needs an overload for it too.
void WriteTrack(std::monostate&, float) {}

template <class T>
void WriteTrack(ValueTrack<T>& track, float p) {
    track.write(Interpolate(track.from, track.to, p));
}

void WriteTrack(ShakeTrack& track, float p) {
    // Multiplying on the right applies the offset in the local axes of the start rotation.
    track.write(track.start * math::Euler(track.OffsetAt(p)));
}

void WriteTrackEnd(std::monostate&) {}

template <class T>
void WriteTrackEnd(ValueTrack<T>& track) {
    // Writes the stored value, because from + (to - from) can miss it by a rounding error.
    track.write(track.to);
}

void WriteTrackEnd(ShakeTrack& track) {
    track.write(track.start);
}

}  // namespace

// Sets neither callbacks nor link, so the slot must come here fresh or cleared. The generation is
// kept as well: Die already moved it past the old handles.
void Tween::Begin(TweenTrack track, float duration, std::uint64_t startedAt) {
    track_ = std::move(track);
    duration_ = duration;
    delay_ = 0.0f;
    elapsed_ = 0.0f;
    startedAt_ = startedAt;
    ease_ = Ease::OutQuad;
    unscaled_ = false;
    state_ = State::Active;
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
    if (state_ != State::Active) {
        return;
    }
    Busy busy(depth_);
    if (linkDead()) {
        Die();
        return;
    }
    const float delta = unscaled_ ? unscaledDelta : scaledDelta;
    const bool advanced = delta > 0.0f;
    // A negative or NaN delta counts as no advance.
    float step = advanced ? delta : 0.0f;
    if (delay_ > 0.0f && !ConsumeDelay(delta, step)) {
        return;
    }
    // Stands before the test for a stopped clock, so a zero duration completes even on delta 0,
    // and the division below never sees it.
    if (duration_ <= 0.0f) {
        Complete();
        return;
    }
    if (!advanced) {
        return;
    }
    elapsed_ += step;
    if (elapsed_ >= duration_) {
        Complete();
        return;
    }
    WriteAt(Evaluate(ease_, elapsed_ / duration_));
    Notify(onUpdate_);
}

bool Tween::ConsumeDelay(float delta, float& step) {
    if (!(delta > 0.0f)) {
        return false;
    }
    delay_ -= delta;
    if (delay_ > 0.0f) {
        return false;
    }
    // With a delay of 0.5 and a delta of 0.75, delay_ falls to -0.25 and the tween itself advances
    // by 0.25 in the same frame.
    step = -delay_;  // what the frame had left after the delay ran out
    delay_ = 0.0f;
    return true;
}

void Tween::Complete() {
    if (state_ != State::Active) {
        return;  // a Kill(true) from its own callbacks must not complete it twice
    }
    Busy busy(depth_);
    if (linkDead()) {
        Die();
        return;
    }
    // Still counts as live, so handles work inside the final callbacks, while a nested Complete
    // returns at once. A plain Kill from OnUpdate makes the tween dead, and Notify then skips
    // OnComplete.
    state_ = State::Completing;
    WriteEnd();
    Notify(onUpdate_);
    Notify(onComplete_);
    Die();
}

void Tween::Die() {
    // A second call changes nothing, so the generation moves once per tween even when a callback
    // killed it before Complete gets here.
    if (live()) {
        state_ = State::Dead;
        ++generation_;
    }
}

void Tween::Clear() {
    track_ = std::monostate{};
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
    link_.reset();
    state_ = State::Free;
}

void Tween::WriteAt(float easedProgress) {
    std::visit([easedProgress](auto& track) { WriteTrack(track, easedProgress); }, track_);
}

void Tween::WriteEnd() {
    std::visit([](auto& track) { WriteTrackEnd(track); }, track_);
}

// A write or an earlier callback may have killed the tween or its object.
void Tween::Notify(const std::function<void()>& callback) {
    if (callback && live() && !linkDead()) {
        callback();
    }
}

// --- TweenHandle ---------------------------------------------------------------------------

Tween* TweenHandle::Target() const {
    // Looked up again on each call, since an earlier callback may have ended the tween or the slot
    // may hold another one.
    return runner_ != nullptr ? runner_->Find(slot_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Target() != nullptr;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* tween = Target()) {
        tween->SetDelay(seconds);
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tween* tween = Target()) {
        tween->SetEase(ease);
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (Tween* tween = Target()) {
        tween->SetUnscaled(unscaledTime);
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(LivenessLink link) const {
    if (Tween* tween = Target()) {
        tween->SetLink(std::move(link));
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (Tween* tween = Target()) {
        tween->SetOnUpdate(std::move(callback));
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (Tween* tween = Target()) {
        tween->SetOnComplete(std::move(callback));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // Goes through the runner, which must also unlink and recycle the slot.
    if (runner_ != nullptr) {
        runner_->Kill(slot_, generation_, complete);
    }
}

}  // namespace engine
