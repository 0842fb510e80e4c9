// SDL events as the window gets them, turned into the engine's pointer and quit requests.

#include <gtest/gtest.h>

#include <ostream>

#include "app/SdlEventRouter.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"

namespace {

// Feeds hand-built SDL events to the router and checks two results: the return value of Handle,
// false when the program should quit, and the state of the InputSystem. That state is read after
// Latch has run a frame, so tests go Handle, Latch, expect, and events handled before one Latch
// share a frame. QuitTest needs no frame, as it looks at the return value alone.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, while mouse positions are in
// points, hence float here and int for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The modifier travels inside the key event itself, so a Ctrl+Q case needs no separate Ctrl press
// before it.
SDL_Event Key(SDL_Keycode key, Uint16 mod, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

class SdlEventRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A HiDPI window: 640 x 360 points, 1280 x 720 pixels.
        router.SetScale({640, 360, 1280, 720});
    }
    // Runs one 20 ms frame, which brings the handled events into the state that input reports. A
    // press and its release are latched apart so that each shows in its own frame.
    void Latch() {
        clock.Advance(0.02);
        host.RunFrame();
    }

    // Declaration order matters: each object from the host on is built from the one above it, and
    // destruction runs in reverse.
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::InputSystem input{host};
    app::SdlEventRouter router{input};
};

TEST_F(SdlEventRouterTest, LeftButtonPressesInDrawablePixelsFromTheBottomLeft) {
    EXPECT_TRUE(router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)));
    Latch();
    EXPECT_TRUE(input.pointerDownThisFrame());
    // There are 2 pixels per point and the middle of the point is taken: (100 + 0.5) * 2 = 201
    // across, and (60 + 0.5) * 2 = 121 down, which is 599 up from the bottom.
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 201.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 720.0f - 121.0f);
    EXPECT_EQ(input.touchCount(), 0);
    router.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 60));
    Latch();
    EXPECT_TRUE(input.pointerUpThisFrame());
}

TEST_F(SdlEventRouterTest, OtherButtonsAndMouseEventsMadeFromTouchesAreDropped) {
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // SDL also makes mouse events from touches and marks them with SDL_TOUCH_MOUSEID; taking them
    // would count one tap twice, as finger and as mouse.
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Latch();
    EXPECT_FALSE(input.pointerDownThisFrame());
}

TEST_F(SdlEventRouterTest, RightButtonIsTheSecondaryButtonAndTheMiddleOneIsDropped) {
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    router.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
    Latch();
    EXPECT_TRUE(input.secondaryDownThisFrame());
    EXPECT_FALSE(input.pointerHeld());
    router.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID));
    Latch();
    EXPECT_TRUE(input.secondaryHeld()) << "a touch's copy is not the mouse";
    router.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    Latch();
    EXPECT_TRUE(input.secondaryUpThisFrame());
}

TEST_F(SdlEventRouterTest, OnlyTheFirstFingerDrivesThePointer) {
    router.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    router.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    // Finger 8 comes and goes before finger 7's press is latched; if the ids were not told apart,
    // its lift would release the pointer.
    router.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Latch();
    EXPECT_TRUE(input.pointerDownThisFrame());
    EXPECT_FALSE(input.pointerUpThisFrame()) << "the second finger's lift is not ours";
    // Fractions scale straight to pixels with no half point added: 0.25 * 1280 = 320, and 720 -
    // 0.25 * 720 = 540.
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 320.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 540.0f);
    EXPECT_EQ(input.touchCount(), 1);
    router.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Latch();
    EXPECT_TRUE(input.pointerUpThisFrame());
}

TEST_F(SdlEventRouterTest, KeysBecomeTheEnginesKeysDownAndUp) {
    struct Case {
        SDL_Keycode sdl;
        engine::Key key;
    };
    // Both Ctrl keys map to one engine key, so each case releases its key and latches again before
    // the next; otherwise the right Ctrl would find Ctrl already held.
    for (const Case& c :
         {Case{SDLK_ESCAPE, engine::Key::Escape}, Case{SDLK_p, engine::Key::P},
          Case{SDLK_SPACE, engine::Key::Space}, Case{SDLK_F11, engine::Key::F11},
          Case{SDLK_RETURN, engine::Key::Enter}, Case{SDLK_7, engine::Key::Digit7},
          Case{SDLK_LEFT, engine::Key::Left}, Case{SDLK_DELETE, engine::Key::Delete},
          Case{SDLK_LCTRL, engine::Key::Ctrl}, Case{SDLK_RCTRL, engine::Key::Ctrl},
          Case{SDLK_RSHIFT, engine::Key::Shift}}) {
        EXPECT_TRUE(router.Handle(Key(c.sdl, KMOD_NONE)));
        Latch();
        EXPECT_TRUE(input.keyDownThisFrame(c.key)) << engine::KeyName(c.key);
        router.Handle(Key(c.sdl, KMOD_NONE, SDL_KEYUP));
        Latch();
        EXPECT_TRUE(input.keyUpThisFrame(c.key)) << engine::KeyName(c.key);
        EXPECT_FALSE(input.keyHeld(c.key)) << engine::KeyName(c.key);
    }
}

TEST_F(SdlEventRouterTest, CtrlQQuitsWithoutPressingQ) {
    EXPECT_FALSE(router.Handle(Key(SDLK_q, KMOD_LCTRL)));
    Latch();
    EXPECT_FALSE(input.keyDownThisFrame(engine::Key::Q));
}

SDL_Event Focus(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST_F(SdlEventRouterTest, WindowFocusBecomesTheEnginesFocus) {
    EXPECT_TRUE(router.Handle(Focus(SDL_WINDOWEVENT_FOCUS_LOST)));
    Latch();
    EXPECT_TRUE(input.focusLostThisFrame());
    EXPECT_FALSE(input.hasFocus());
    router.Handle(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
    Latch();
    EXPECT_TRUE(input.focusGainedThisFrame());
    EXPECT_TRUE(input.hasFocus());
}

struct QuitCase {
    const char* name;
    SDL_Event event;
    bool quits;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name;
}

class QuitTest : public SdlEventRouterTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, ClosingTheWindowOrCtrlQQuits) {
    EXPECT_EQ(!router.Handle(GetParam().event), GetParam().quits);
}

SDL_Event Typed(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event = Typed(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}

// The cases that must not quit each differ in one part from one that does: resize has another
// window event code, plain Q lacks Ctrl, and Ctrl+W has another key.
INSTANTIATE_TEST_SUITE_P(
    Events, QuitTest,
    ::testing::Values(QuitCase{"Quit", Typed(SDL_QUIT), true},
                      QuitCase{"WindowClose", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
                      QuitCase{"WindowResize", WindowEvent(SDL_WINDOWEVENT_RESIZED), false},
                      QuitCase{"CtrlQ", Key(SDLK_q, KMOD_LCTRL), true},
                      QuitCase{"PlainQ", Key(SDLK_q, KMOD_NONE), false},
                      QuitCase{"CtrlW", Key(SDLK_w, KMOD_LCTRL), false}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

}  // namespace
