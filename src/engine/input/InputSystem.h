#pragma once
// The pointer of one scene host: events queued as they arrive, latched once per frame.
//
// Every source (the window's mouse and first touch, the autoplay bot, tests) calls the Push
// methods; nothing reads a device directly. Events pushed at any time, also during a frame,
// wait for the next BeginFrame, which applies them in arrival order:
// - Down while the button is up presses it: down-this-frame, held from then on. A second Down
//   while held is only a move (a device repeating itself).
// - Up while held releases it: up-this-frame, not held from then on. Up while not held is only
//   a move (a press that began outside the window).
// - Every event moves the pointer to its position.
// So a press and a release in the same frame are both seen: down and up are true in that frame
// and held is false at its end (a release then a press: both true, held true). A frame with no
// events clears down and up and keeps held and the position.
//
// The secondary (right) button is a state of its own, beside the pointer: it moves nothing and
// never reaches the UI's click delivery; a Down while held and an Up while up change nothing.
//
// touchCount is 1 in a frame in which a touch was held at any moment (also the frame it ended),
// else 0; a mouse never counts.
//
// Keys follow the same rules, each on its own: a Down while held is a repeat and changes
// nothing, an Up while up changes nothing, and a Down and an Up in one frame are both seen.
// The window's focus starts gained; losing or gaining it is seen in the frame it is latched.
//
// Construction registers the system with the host and makes it the current one (the static
// front end Input reads it); destruction undoes both. The host must outlive it.

#include <bitset>
#include <functional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class SceneHost;

class InputSystem final : public FrameSystem {
public:
    using PointerOverUiTest = std::function<bool(Vector2 screenPoint)>;

    explicit InputSystem(SceneHost& host);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* CurrentOrNull() { return current_; }

    // Positions in screen pixels, origin at the bottom left.
    void PushPointerDown(float x, float y, PointerKind kind = PointerKind::Mouse);
    void PushPointerMove(float x, float y, PointerKind kind = PointerKind::Mouse);
    void PushPointerUp(float x, float y, PointerKind kind = PointerKind::Mouse);
    void Push(const PointerEvent& event);
    void PushSecondaryDown() { pendingSecondary_.push_back(true); }
    void PushSecondaryUp() { pendingSecondary_.push_back(false); }
    void PushKeyDown(Key key) { Push(KeyEvent{KeyEvent::Type::Down, key}); }
    void PushKeyUp(Key key) { Push(KeyEvent{KeyEvent::Type::Up, key}); }
    void PushFocus(bool gained);
    void Push(const KeyEvent& event);

    void BeginFrame() override;

    bool pointerDownThisFrame() const { return downThisFrame_; }
    bool pointerUpThisFrame() const { return upThisFrame_; }
    bool pointerHeld() const { return held_; }
    Vector2 pointerPosition() const { return position_; }
    bool secondaryDownThisFrame() const { return secondaryDown_; }
    bool secondaryUpThisFrame() const { return secondaryUp_; }
    bool secondaryHeld() const { return secondaryHeld_; }
    int touchCount() const { return touchedThisFrame_ ? 1 : 0; }

    bool keyDownThisFrame(Key key) const { return keyDown_.test(Index(key)); }
    bool keyUpThisFrame(Key key) const { return keyUp_.test(Index(key)); }
    bool keyHeld(Key key) const { return keyHeld_.test(Index(key)); }
    bool hasFocus() const { return focused_; }
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }

    // This frame's events as latched: a Down or Up that changed nothing reads as a Move, so
    // whoever replays them (the UI's click delivery) sees exactly the transitions above.
    const std::vector<PointerEvent>& eventsThisFrame() const { return frameEvents_; }

    // The UI installs this; with none installed the pointer is never over UI.
    void SetPointerOverUiTest(PointerOverUiTest test) { pointerOverUi_ = std::move(test); }
    bool IsPointerOverUi() const;

private:
    // Applies one queued event to the state; returns it as it took effect.
    PointerEvent Latch(const PointerEvent& event);
    void Latch(const KeyEvent& event);
    void LatchSecondary();
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    static InputSystem* current_;
    InputSystem* previous_;
    SceneHost& host_;
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<KeyEvent> pendingKeys_;
    std::vector<bool> pendingSecondary_;
    std::bitset<kKeyCount> keyHeld_;
    std::bitset<kKeyCount> keyDown_;
    std::bitset<kKeyCount> keyUp_;
    bool focused_ = true;
    bool focusLost_ = false;
    bool focusGained_ = false;
    PointerOverUiTest pointerOverUi_;
    Vector2 position_{0.0f};
    PointerKind heldKind_ = PointerKind::Mouse;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool touchedThisFrame_ = false;
    bool secondaryHeld_ = false;
    bool secondaryDown_ = false;
    bool secondaryUp_ = false;
};

}  // namespace engine
