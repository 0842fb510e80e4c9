/*
 * Holds the process-wide screen size and density in one shared state that the setters check before
 * changing.
 */
#include "engine/input/Screen.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
    // Built on first use, so even a call during static initialisation finds the defaults.
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

void Screen::SetSize(int width, int height) {
    // Both must pass or neither is stored: 0 x 720 keeps the old pair.
    if (width >= 1 && height >= 1) {
        State().width = width;
        State().height = height;
    }
}

void Screen::SetDpi(float dpi) {
    // NaN fails this comparison too, so it is dropped.
    if (dpi > 0.0f) {
        State().dpi = dpi;
    }
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
