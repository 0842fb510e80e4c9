/*
 * Builds the default look of a scene and tracks which environment is current through a static
 * pointer. Constructing one publicly saves the old pointer in previous_ and takes its place;
 * destruction puts the saved pointer back, so nested environments must be destroyed in reverse
 * order of construction.
 */
#include "engine/render/RenderEnvironment.h"

namespace engine {
namespace {

std::shared_ptr<Material> DefaultSky() {
    auto sky = std::make_shared<Material>("Sky");
    sky->SetColor(RenderEnvironment::kSkyHigh, {0.35f, 0.55f, 0.85f, 1.0f});
    sky->SetColor(RenderEnvironment::kSkyLow, {0.80f, 0.85f, 0.90f, 1.0f});
    return sky;
}

std::shared_ptr<Material> DefaultGround() {
    auto ground = std::make_shared<Material>("Ground");
    ground->SetColor({0.34f, 0.50f, 0.26f, 1.0f});
    ground->SetPattern(SurfacePattern::Grass);
    return ground;
}

DirectionalLight DefaultSun() {
    // Late-morning light from behind the viewer's left shoulder.
    const Vector3 direction = math::Euler(50.0f, 30.0f, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);
    return {glm::normalize(direction), {1.0f, 0.96f, 0.88f, 1.0f}, 1.0f};
}

}  // namespace

RenderEnvironment* RenderEnvironment::current_ = nullptr;

// Fills in the defaults without touching current_; attached_ stays false, so the destructor leaves
// current_ alone too.
RenderEnvironment::RenderEnvironment(Detached)
    : skybox(DefaultSky()), ground(DefaultGround()), sun(DefaultSun()) {}

RenderEnvironment::RenderEnvironment() : RenderEnvironment(Detached{}) {
    previous_ = current_;
    current_ = this;
    attached_ = true;
}

RenderEnvironment::~RenderEnvironment() {
    if (attached_) {
        current_ = previous_;
    }
}

RenderEnvironment& RenderEnvironment::Current() {
    if (current_ != nullptr) {
        return *current_;
    }
    // Built on first use and kept for the process, so settings written to it return whenever no
    // environment is alive.
    static RenderEnvironment fallback{Detached{}};
    return fallback;
}

}  // namespace engine
