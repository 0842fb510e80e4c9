#pragma once
// The scene-wide look: the sky material ("_ColorHigh" at the zenith, "_ColorLow" at the
// horizon), the ground's material, the hills and clouds on the horizon, the ambient colour and
// the one directional light, which casts the shadows.
//
// The newest environment alive is the current one, which RenderSettings reads and writes;
// its destructor hands back to the one before. With none alive, a process-wide default
// serves, so game code can set the sky before a renderer exists.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct DirectionalLight {
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
};

// Far hills all round the horizon and soft clouds low in the sky.
struct Horizon {
    Color hills{0.36f, 0.46f, 0.42f, 1.0f};
    float hillHeight = 0.06f;  // the highest crest above the horizon, as a slope (rise over run)
    Color clouds{1.0f, 1.0f, 1.0f, 0.85f};  // alpha: how opaque a cloud's heart is
    float cloudCover = 0.35f;               // 0 clear sky .. 1 overcast
};

class RenderEnvironment {
public:
    static constexpr std::string_view kSkyHigh = "_ColorHigh";
    static constexpr std::string_view kSkyLow = "_ColorLow";

    RenderEnvironment();
    ~RenderEnvironment();
    RenderEnvironment(const RenderEnvironment&) = delete;
    RenderEnvironment& operator=(const RenderEnvironment&) = delete;

    static RenderEnvironment& Current();

    std::shared_ptr<Material> skybox;
    std::shared_ptr<Material> ground;  // the ground plane under the scene
    Horizon horizon;
    Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    DirectionalLight sun;

private:
    struct Detached {};
    explicit RenderEnvironment(Detached);

    static RenderEnvironment* current_;
    RenderEnvironment* previous_ = nullptr;
    bool attached_ = false;
};

}  // namespace engine
