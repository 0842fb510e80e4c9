/*
 * Passes window requests to a single registered receiver, held in a file-local pointer, and drops
 * them while that pointer is null.
 */
#include "engine/platform/Display.h"

namespace engine {
namespace {

// Not owned and never deleted here; Install(nullptr) must come before the receiver is destroyed,
// or the next request uses a dangling pointer.
DisplayRequests* current = nullptr;

}  // namespace

void Display::Install(DisplayRequests* display) {
    current = display;
}

bool Display::installed() {
    return current != nullptr;
}

void Display::RequestFullscreen(bool fullscreen) {
    if (current != nullptr) {
        current->SetFullscreen(fullscreen);
    }
}

void Display::RequestWindowSize(DisplaySize size) {
    if (current != nullptr) {
        current->SetWindowSize(size);
    }
}

void Display::RequestVsync(bool vsync) {
    if (current != nullptr) {
        current->SetVsync(vsync);
    }
}

std::optional<DisplaySize> Display::desktopSize() {
    if (current == nullptr) {
        return std::nullopt;
    }
    return current->DesktopSize();
}

}  // namespace engine
