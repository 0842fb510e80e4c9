/*
 * Looks up the component registry's list for a scene host, giving an empty span when there is no
 * current host.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/SceneHost.h"

namespace engine {

std::span<Renderer* const> RenderScene::Renderers() {
    const SceneHost* host = SceneHost::CurrentOrNull();
    return host != nullptr ? RenderersOf(*host) : std::span<Renderer* const>{};
}

std::span<Renderer* const> RenderScene::RenderersOf(const SceneHost& host) {
    return ComponentRegistry<Renderer>::Instance().Of(&host);
}

}  // namespace engine
