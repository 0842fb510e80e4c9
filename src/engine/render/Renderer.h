#pragma once
// Base of everything the renderer draws. Data only: the drawing lives with the renderer.
//
// A renderer draws with one material. sharedMaterial() is the asset it was given, shared with
// every other renderer that uses it; material() gives this renderer a private copy on first
// use (named "<name> (Instance)") and draws with that from then on, so colouring one object
// leaves the others alone. Setting a shared material drops the private copy.
//
// Enabled renderers on active objects are listed by RenderScene in creation order.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Material.h"

namespace engine {

enum class RendererKind { Mesh, Sprite, SkinnedMesh, Trail, Particles };

class Renderer : public Component {
public:
    explicit Renderer(std::shared_ptr<Material> material = nullptr)
        : material_(std::move(material)) {}

    virtual RendererKind kind() const = 0;

    // 0..1: how far the drawn colour is lifted toward white (a hit flash); 0 draws as is.
    float flash = 0.0f;

    // What the renderer draws with: the shared asset, or its private copy once made.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The private copy, made on first use (from a blank material if there was none).
    Material& material();
    bool hasInstanceMaterial() const { return ownsInstance_; }

    std::uint64_t creationOrder() const { return stamp_.value(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;
    CreationStamp stamp_;
};

}  // namespace engine
