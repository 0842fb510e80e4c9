#pragma once
// Runs a drawing call in the Draw phase of each frame of one scene host (after LateUpdate,
// when cameras have their final pose), while enabled.

#include <functional>

#include "engine/core/FrameSystem.h"

namespace engine {
class SceneHost;
}

namespace app {

class DrawHook final : public engine::FrameSystem {
public:
    DrawHook(engine::SceneHost& host, std::function<void()> draw);
    ~DrawHook() override;
    DrawHook(const DrawHook&) = delete;
    DrawHook& operator=(const DrawHook&) = delete;

    bool enabled = true;
    void Draw() override;

private:
    engine::SceneHost& host_;
    std::function<void()> draw_;
};

}  // namespace app
