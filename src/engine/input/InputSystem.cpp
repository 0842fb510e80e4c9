/*
 * Turns input that arrives at any time into state that changes only at the start of a frame. The
 * Push methods just append to one of three queues: pointer events, key and focus events, and the
 * secondary button. BeginFrame clears the per-frame flags, replays the queues through the latching
 * functions and empties them, while held state carries over. Order is kept within a queue but not
 * between queues.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/SceneHost.h"

namespace engine {

InputSystem* InputSystem::current_ = nullptr;

// Systems nest: previous_ saves the current one before the body replaces it, and the destructor
// puts it back. They therefore have to be destroyed in the reverse order of construction.
InputSystem::InputSystem(SceneHost& host) : previous_(current_), host_(host) {
    current_ = this;
    host_.AddSystem(*this);
}

InputSystem::~InputSystem() {
    LeaveHost();
    current_ = previous_;
}

void InputSystem::PushPointerDown(float x, float y, PointerKind kind) {
    Push({PointerEvent::Type::Down, {x, y}, kind});
}

void InputSystem::PushPointerMove(float x, float y, PointerKind kind) {
    Push({PointerEvent::Type::Move, {x, y}, kind});
}

void InputSystem::PushPointerUp(float x, float y, PointerKind kind) {
    Push({PointerEvent::Type::Up, {x, y}, kind});
}

void InputSystem::Push(const PointerEvent& event) {
    pending_.push_back(event);
}

void InputSystem::PushFocus(bool gained) {
    // Focus changes share the key queue so that they keep their place among the key presses around
    // them.
    Push(KeyEvent{gained ? KeyEvent::Type::FocusGained : KeyEvent::Type::FocusLost, Key::Escape});
}

void InputSystem::Push(const KeyEvent& event) {
    pendingKeys_.push_back(event);
}

void InputSystem::BeginFrame() {
    keyDown_.reset();
    keyUp_.reset();
    focusLost_ = false;
    focusGained_ = false;
    for (const KeyEvent& event : pendingKeys_) {
        Latch(event);
    }
    pendingKeys_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
    // Has to run before the events are latched: a touch held since an earlier frame still counts
    // when this frame's only event is its Up, which clears held_.
    touchedThisFrame_ = held_ && heldKind_ == PointerKind::Touch;
    frameEvents_.clear();
    for (const PointerEvent& event : pending_) {
        frameEvents_.push_back(Latch(event));
    }
    pending_.clear();
    LatchSecondary();
}

void InputSystem::LatchSecondary() {
    secondaryDown_ = false;
    secondaryUp_ = false;
    for (const bool down : pendingSecondary_) {
        if (down && !secondaryHeld_) {
            secondaryHeld_ = true;
            secondaryDown_ = true;
        } else if (!down && secondaryHeld_) {
            secondaryHeld_ = false;
            secondaryUp_ = true;
        }
    }
    pendingSecondary_.clear();
}

PointerEvent InputSystem::Latch(const PointerEvent& event) {
    PointerEvent applied = event;
    position_ = event.position;
    if (event.type == PointerEvent::Type::Down && !held_) {
        held_ = true;
        heldKind_ = event.kind;
        downThisFrame_ = true;
        // Or-ing keeps a touch seen earlier in the frame when a mouse press follows it.
        touchedThisFrame_ = touchedThisFrame_ || event.kind == PointerKind::Touch;
    } else if (event.type == PointerEvent::Type::Up && held_) {
        held_ = false;
        upThisFrame_ = true;
    } else {
        applied.type = PointerEvent::Type::Move;
    }
    return applied;
}

void InputSystem::Latch(const KeyEvent& event) {
    const std::size_t key = Index(event.key);
    switch (event.type) {
        case KeyEvent::Type::Down:
            // An index outside the bitset is dropped here, because bitset::test and set throw for
            // such a position.
            if (key < keyHeld_.size() && !keyHeld_.test(key)) {
                keyHeld_.set(key);
                keyDown_.set(key);
            }
            break;
        case KeyEvent::Type::Up:
            if (key < keyHeld_.size() && keyHeld_.test(key)) {
                keyHeld_.reset(key);
                keyUp_.set(key);
            }
            break;
        case KeyEvent::Type::FocusLost:
            focusLost_ = focused_;
            focused_ = false;
            break;
        case KeyEvent::Type::FocusGained:
            focusGained_ = !focused_;
            focused_ = true;
            break;
    }
}

bool InputSystem::IsPointerOverUi() const {
    // Uses the last latched position, so moves still in the queue do not count yet. An empty
    // std::function converts to false and is not called.
    return pointerOverUi_ && pointerOverUi_(position_);
}

}  // namespace engine
