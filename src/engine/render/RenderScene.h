#pragma once
// What the renderer draws: the enabled renderers on active objects of the current scene host,
// in creation order. The list is kept as renderers are enabled and disabled, so reading it
// costs nothing per frame.

#include <span>

#include "engine/render/Renderer.h"

namespace engine {

class SceneHost;

class RenderScene {
public:
    static std::span<Renderer* const> Renderers();
    static std::span<Renderer* const> RenderersOf(const SceneHost& host);
};

}  // namespace engine
