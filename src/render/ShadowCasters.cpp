/*
 * Sorts a frame's casters into a still and a moving batch by pose stamp and decides which shadow
 * maps to draw again. The order is Clear, Add for each caster, then Draw, with the pass's bounds
 * already gathered because Draw asks whether the light's box still fits.
 */
#include "render/ShadowCasters.h"

#include <algorithm>

#include "render/ShadowPass.h"

namespace render {
namespace {

constexpr engine::Color kCasterColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void ShadowCasters::Clear() {
    casters_.clear();
}

void ShadowCasters::Add(MeshShape shape, const glm::mat4& model, std::uint64_t poseVersion) {
    casters_.push_back({shape, model, poseVersion});
}

void ShadowCasters::Split() {
    still_.Clear();
    moving_.Clear();
    for (const Caster& caster : casters_) {
        MeshBatch& into = caster.poseVersion <= stillUpTo_ ? still_ : moving_;
        into.Add(caster.shape, caster.model, kCasterColor, 0.0f, MeshPass::Solid);
    }
}

std::size_t ShadowCasters::RestingAmongMoving() const {
    return static_cast<std::size_t>(
        std::count_if(casters_.begin(), casters_.end(), [&](const Caster& c) {
            return c.poseVersion > stillUpTo_ && c.poseVersion <= newestBefore_;
        }));
}

void ShadowCasters::Draw(ShadowPass& shadow, const engine::Vector3& sunDirection) {
    Split();
    bool redrawStill = !drawnOnce_ || sunDirection != sun_ || !shadow.FitsStill(sunDirection) ||
                       RestingAmongMoving() > kMostRestingMoving;
    if (!redrawStill) {
        redrawStill = still_.UploadIfChanged(stillMeshes_);
    }
    if (redrawStill) {
        // With newestBefore_ at 9, casters stamped 5 and 9 become still and 12 stays moving; the
        // new limit makes the earlier split out of date.
        stillUpTo_ = newestBefore_;
        Split();
        still_.UploadIfChanged(stillMeshes_);
        shadow.RenderStill(sunDirection, still_, stillMeshes_);
        sun_ = sunDirection;
    }
    // The upload comes first because || would skip it whenever redrawStill is true.
    if (moving_.UploadIfChanged(movingMeshes_) || redrawStill) {
        shadow.RenderMoving(moving_, movingMeshes_);
    }
    drawnOnce_ = true;
    newestBefore_ = 0;
    for (const Caster& caster : casters_) {
        // Taken as the limit, kAlwaysMoving would make every caster still.
        if (caster.poseVersion != kAlwaysMoving) {
            newestBefore_ = std::max(newestBefore_, caster.poseVersion);
        }
    }
}

}  // namespace render
