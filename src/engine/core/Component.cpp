/*
 * Passes a component's requests to its owner and, through the owner's host, to the coroutine
 * runner and the scheduler. The enabled flag and the skipped phases are stored here first, then
 * the owner brings life-cycle calls and frame lists in line with them. The owner is read without a
 * null check, so the members that reach it must wait until GameObject::Attach has set it, which
 * rules out use in constructors.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"

namespace engine {

ComponentFamily Component::NewFamily() {
    static ComponentFamily last = 0;
    return ++last;
}

const LivenessLink& Component::liveness() const {
    return owner_->liveness();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    owner_->SyncComponent(*this);
}

void Component::SkipFramePhase(std::uint8_t phase) {
    // Reached from the empty default of a frame call, so an override that calls the base version
    // drops out of that phase too.
    skippedPhases_ |= phase;
    owner_->RefreshCallPhases(*this);
}

CoroutineId Component::StartCoroutine(Coroutine sequence) {
    SceneHost* host = owner_->host();
    // Refusing here destroys the sequence unrun: its frame starts suspended and the parameter
    // still owns it.
    if (host == nullptr || !owner_->activeInHierarchy() || owner_->isMarkedForDestroy()) {
        return 0;
    }
    return host->coroutines().Start(*this, std::move(sequence), host->time().frameCount);
}

void Component::StopCoroutine(CoroutineId id) {
    if (SceneHost* host = owner_->host()) {
        host->coroutines().Stop(id);
    }
}

void Component::StopAllCoroutines() {
    if (SceneHost* host = owner_->host()) {
        host->coroutines().StopAll(*this);
    }
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    if (SceneHost* host = owner_->host()) {
        host->scheduler().Schedule(*this, std::move(name), host->time().time + delaySeconds,
                                   std::move(call));
    }
}

void Component::CancelInvoke(std::string_view name) {
    if (SceneHost* host = owner_->host()) {
        host->scheduler().Cancel(*this, name);
    }
}

void Component::CancelInvoke() {
    if (SceneHost* host = owner_->host()) {
        host->scheduler().CancelAll(*this);
    }
}

bool Component::IsInvoking(std::string_view name) const {
    SceneHost* host = owner_->host();
    return host != nullptr && host->scheduler().IsScheduled(*this, name);
}

}  // namespace engine
