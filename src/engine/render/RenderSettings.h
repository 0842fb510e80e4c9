/*
 * Forwards reads and writes of the scene's look to whichever environment is current at the moment
 * of the call. Nothing is stored here, so settings written before a newer environment is created
 * stay with the older one.
 */
#pragma once
// Static front end over the current RenderEnvironment, for game code.

#include <memory>

#include "engine/render/RenderEnvironment.h"

namespace engine {

class RenderSettings {
public:
    static const std::shared_ptr<Material>& skybox() { return Env().skybox; }
    static void SetSkybox(std::shared_ptr<Material> sky) { Env().skybox = std::move(sky); }
    static const std::shared_ptr<Material>& ground() { return Env().ground; }
    static void SetGround(std::shared_ptr<Material> ground) { Env().ground = std::move(ground); }
    static const Horizon& horizon() { return Env().horizon; }
    static void SetHorizon(const Horizon& horizon) { Env().horizon = horizon; }
    static Color ambientLight() { return Env().ambientLight; }
    static void SetAmbientLight(const Color& color) { Env().ambientLight = color; }
    // Returns a mutable reference, so fields are edited in place; don't keep it beyond the
    // environment's life.
    static DirectionalLight& sun() { return Env().sun; }

private:
    static RenderEnvironment& Env() { return RenderEnvironment::Current(); }
};

}  // namespace engine
