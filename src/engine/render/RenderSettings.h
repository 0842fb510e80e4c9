#pragma once
// Static front end over the current RenderEnvironment, for game code.

#include <memory>

#include "engine/render/RenderEnvironment.h"

namespace engine {

class RenderSettings {
public:
    static const std::shared_ptr<Material>& skybox() { return Env().skybox; }
    static void SetSkybox(std::shared_ptr<Material> sky) { Env().skybox = std::move(sky); }
    static Color ambientLight() { return Env().ambientLight; }
    static void SetAmbientLight(const Color& color) { Env().ambientLight = color; }
    static DirectionalLight& sun() { return Env().sun; }

private:
    static RenderEnvironment& Env() { return RenderEnvironment::Current(); }
};

}  // namespace engine
