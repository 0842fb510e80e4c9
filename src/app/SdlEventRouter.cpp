/*
 * Sorts SDL events by type and pushes the matching key, focus and pointer events into the
 * InputSystem. The result of Handle is about quitting only, so events it has no use for return
 * true as well. Mouse and finger positions are both converted through scale_ and flipped, since
 * SDL measures y from the top. The scale starts as all ones, so SetScale has to supply the real
 * sizes before positions come out right, and again whenever they change.
 */
#include "app/SdlEventRouter.h"

#include <optional>

#include "engine/input/InputSystem.h"

namespace app {
namespace {

// KMOD_CTRL holds the bits of both Ctrl keys, so either one will do, and other modifiers may be
// held as well.
bool IsQuitKey(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL) != 0;
}

// Goes by keycode, so letters follow the user's keyboard layout and not the key's place. The range
// cases need the engine's keys to run in the same unbroken order as SDL's: SDLK_c is 2 past SDLK_a
// and becomes Key::A + 2. Left and right modifiers map to one key, as do the two Enter keys.
std::optional<engine::Key> EngineKey(SDL_Keycode code) {
    using engine::Key;
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Ctrl;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool SdlEventRouter::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        case SDL_KEYDOWN:
            // Tested before HandleKey, so the Q that quits is not also pushed as a key press.
            if (IsQuitKey(event.key)) {
                return false;
            }
            HandleKey(event.key);
            return true;
        case SDL_KEYUP:
            HandleKey(event.key);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            return true;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event.tfinger, event.type);
            return true;
        default:
            return true;
    }
}

bool SdlEventRouter::HandleWindow(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input_.PushFocus(false);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        input_.PushFocus(true);
    }
    return window.event != SDL_WINDOWEVENT_CLOSE;
}

void SdlEventRouter::HandleKey(const SDL_KeyboardEvent& key) {
    const std::optional<engine::Key> engineKey = EngineKey(key.keysym.sym);
    if (!engineKey) {
        return;
    }
    if (key.type == SDL_KEYDOWN) {
        input_.PushKeyDown(*engineKey);
    } else {
        input_.PushKeyUp(*engineKey);
    }
}

void SdlEventRouter::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // The right button is pushed without a position; buttons other than left and right are dropped
    // below.
    if (button.button == SDL_BUTTON_RIGHT) {
        if (button.type == SDL_MOUSEBUTTONDOWN) {
            input_.PushSecondaryDown();
        } else {
            input_.PushSecondaryUp();
        }
        return;
    }
    if (button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const float x = ToPixelX(button.x);
    const float y = ToPixelY(button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        input_.PushPointerDown(x, y);
    } else {
        input_.PushPointerUp(x, y);
    }
}

void SdlEventRouter::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which != SDL_TOUCH_MOUSEID) {
        input_.PushPointerMove(ToPixelX(motion.x), ToPixelY(motion.y));
    }
}

void SdlEventRouter::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    // Only a press can claim the pointer, and only while no finger holds it. If finger 7 is down
    // and 8 lands, 8 is ignored, and it stays ignored after 7 lifts until it is pressed anew.
    if (type == SDL_FINGERDOWN && !finger_) {
        finger_ = finger.fingerId;
    }
    // An empty finger_ is unequal to any id, so moves and lifts are dropped too while no finger is
    // tracked.
    if (finger_ != finger.fingerId) {
        return;
    }
    // Finger positions are fractions of the window.
    const float x = finger.x * static_cast<float>(scale_.drawableWidth);
    const float y = (1.0f - finger.y) * static_cast<float>(scale_.drawableHeight);
    if (type == SDL_FINGERDOWN) {
        input_.PushPointerDown(x, y, engine::PointerKind::Touch);
    } else if (type == SDL_FINGERUP) {
        input_.PushPointerUp(x, y, engine::PointerKind::Touch);
        finger_.reset();
    } else {
        input_.PushPointerMove(x, y, engine::PointerKind::Touch);
    }
}

// The added 0.5 aims at the middle of the window's pixel: with a window 800 wide and a drawable of
// 1600, column 0 gives 1 and column 799 gives 1599.
float SdlEventRouter::ToPixelX(int windowX) const {
    return (static_cast<float>(windowX) + 0.5f) * static_cast<float>(scale_.drawableWidth) /
           static_cast<float>(scale_.windowWidth);
}

// Scaled from the top like x, then taken from the height: with a window 600 high and a drawable of
// 1200, row 0 gives 1199 and row 599 gives 1.
float SdlEventRouter::ToPixelY(int windowY) const {
    const float fromTop = (static_cast<float>(windowY) + 0.5f) *
                          static_cast<float>(scale_.drawableHeight) /
                          static_cast<float>(scale_.windowHeight);
    return static_cast<float>(scale_.drawableHeight) - fromTop;
}

}  // namespace app
