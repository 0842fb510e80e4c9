#pragma once
// Delivers the pointer to the UI of one scene host, and tells input whether it is over UI.
//
// Each frame, right after the InputSystem has latched, it replays that frame's pointer events:
// a press remembers the button under the pointer, a release over that same button clicks it
// (Button::Click, which checks again that the button is usable). So a window, the autoplay bot
// and a test all click by pushing pointer events; a press and release in one frame is a click.
// The pressed button reads as held until that release.
//
// The topmost hit over the host's canvases comes from the canvas with the highest sorting
// order, among equals the one enabled last. The pointer is over UI when that hit exists.
//
// Construction registers it with the host after the input system (which already is) and
// installs the pointer-over-UI test; destruction undoes both. The host and the input system
// must outlive it.

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

class InputSystem;
class SceneHost;

class UiInput final : public FrameSystem {
public:
    UiInput(SceneHost& host, InputSystem& input);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    UiHit Raycast(Vector2 screenPoint) const;

    void BeginFrame() override;

private:
    void OnPointerDown(Vector2 screenPoint);
    void OnPointerUp(Vector2 screenPoint);

    SceneHost& host_;
    InputSystem& input_;
    Ref<Button> pressed_;
    Ref<Button> refused_;  // pressed while refusing clicks
};

}  // namespace engine
