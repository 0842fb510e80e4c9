/*
 * Registers with the host on construction and deregisters on destruction, so the host must outlive
 * the hook.
 */
#include "app/DrawHook.h"

#include "engine/core/SceneHost.h"

namespace app {

DrawHook::DrawHook(engine::SceneHost& host, std::function<void()> draw)
    : host_(host), draw_(std::move(draw)) {
    host_.AddSystem(*this);
}

DrawHook::~DrawHook() {
    host_.RemoveSystem(*this);
}

void DrawHook::Draw() {
    if (enabled) {
        draw_();
    }
}

}  // namespace app
