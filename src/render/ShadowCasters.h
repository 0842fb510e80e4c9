#pragma once
// The shadow map's casters of one frame, split by whether they have moved: the still ones (the
// castles' masonry, archers at rest, arrows that have landed) are drawn into the sun's still
// map only when that set changes, and each frame that something moves only the moving ones are
// drawn over a copy of it. The software renderer otherwise drew every castle block into the map
// again each frame that an archer swayed or an arrow flew.
//
// A caster counts as still when its pose stamp is no newer than the newest stamp of the frame
// before the still map was last drawn: whatever moves after that gets a newer stamp. The still
// map is drawn again when one of its casters moves or goes, when one is added,
// when the light's box or the sun changes, and when enough casters that stand still are drawn
// among the moving ones (debris at rest, a volley's landed arrows).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "render/MeshBatch.h"
#include "render/MeshLibrary.h"

namespace render {

class ShadowPass;

class ShadowCasters {
public:
    // A pose stamp newer than every other: for what is never still (particles).
    static constexpr std::uint64_t kAlwaysMoving = UINT64_MAX;
    // Casters at rest among the moving ones before the still map takes them in.
    static constexpr std::size_t kMostRestingMoving = 24;

    void Clear();
    // Only the shape and pose reach the depth map, so a flash of colour redraws nothing.
    void Add(MeshShape shape, const glm::mat4& model, std::uint64_t poseVersion);
    // Brings the pass's sampled map up to date with the casters added since Clear.
    void Draw(ShadowPass& shadow, const engine::Vector3& sunDirection);

private:
    struct Caster {
        MeshShape shape;
        glm::mat4 model;
        std::uint64_t poseVersion;
    };

    void Split();
    std::size_t RestingAmongMoving() const;

    std::vector<Caster> casters_;
    MeshLibrary stillMeshes_;  // instance buffers of their own, so no map need be waited for
    MeshLibrary movingMeshes_;
    MeshBatch still_;
    MeshBatch moving_;
    std::uint64_t stillUpTo_ = 0;     // the newest pose stamp the still map takes in
    std::uint64_t newestBefore_ = 0;  // the newest stamp of the frame before
    engine::Vector3 sun_{0.0f};       // the sun the still map was drawn for
    bool drawnOnce_ = false;
};

}  // namespace render
