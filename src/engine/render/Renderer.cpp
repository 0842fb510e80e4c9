/*
 * Gives a renderer its private material on demand and keeps the renderer registered while it is
 * enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsInstance_ = false;
}

Material& Renderer::material() {
    if (!ownsInstance_) {
        // Copying before renaming leaves the shared asset untouched; "Ground" becomes "Ground
        // (Instance)" in the copy alone.
        Material copy = material_ ? *material_ : Material();
        copy.SetName(copy.name() + " (Instance)");
        material_ = std::make_shared<Material>(std::move(copy));
        ownsInstance_ = true;
    }
    return *material_;
}

void Renderer::OnEnable() {
    ComponentRegistry<Renderer>::Instance().Add(*this);
}

void Renderer::OnDisable() {
    ComponentRegistry<Renderer>::Instance().Remove(*this);
}

}  // namespace engine
