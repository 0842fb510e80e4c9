#pragma once
// The mesh instances of one frame, gathered by how they are drawn and by shape, uploaded into
// one buffer and drawn one instanced call per shape and kind:
// - solid instances (opaque, nothing cut out), with the back faces of closed shapes culled;
//   a pose that mirrors its shape (negative determinant) turns the winding over, so mirrored
//   instances keep runs of their own;
// - see-through instances (alpha below one, or discs cut out of their quad), drawn later,
//   blended, from both sides.
// Solid runs are kept apart by surface pattern too, each drawn with its pattern's program: the
// software renderer would run every pattern's code for every pixel of one program that chose.
// The lists keep their capacity, so a warm frame allocates nothing.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "render/MeshLibrary.h"

namespace render {

enum class MeshPass { Solid, SeeThrough };

class MeshBatch {
public:
    static constexpr std::size_t kPatternCount = 5;  // engine::SurfacePattern's values

    // See-through instances take no pattern.
    void Add(MeshShape shape, const glm::mat4& model, const engine::Color& color, float shading,
             MeshPass pass, std::size_t pattern = 0);
    // Fills the library's instance buffer with everything added since the last Clear.
    void Upload(MeshLibrary& meshes);
    // The same, unless it is what this batch last uploaded; whether it uploaded.
    bool UploadIfChanged(MeshLibrary& meshes);
    // Draw the uploaded runs with the bound program and the library bound. `frontFace` is the
    // GL winding that faces the camera for an unmirrored pose; culling ends switched off.
    void DrawSolid(const MeshLibrary& meshes, unsigned frontFace, std::size_t pattern) const;
    bool HasSolid(std::size_t pattern) const;
    void DrawSeeThrough(const MeshLibrary& meshes) const;
    // The solid instances, mirrored or not, with culling left off: for the sun's depth map,
    // where either face of a caster hides what lies behind it.
    void DrawCasters(const MeshLibrary& meshes) const;
    void Clear();

    std::size_t seeThroughCount() const;

private:
    enum Kind : std::size_t { kSolid, kMirrored, kSeeThrough, kKindCount };
    struct Run {
        std::vector<MeshInstance> instances;
        std::size_t first = 0;  // in the upload
    };

    // Lays the runs one after another in all_, noting where each starts.
    void JoinRuns();
    using Runs = std::array<std::array<Run, MeshLibrary::kShapeCount>, kKindCount>;

    void DrawRun(const MeshLibrary& meshes, const Runs& runs, Kind kind, std::size_t shape) const;
    static std::size_t CountOf(const Runs& runs, Kind kind);
    // Calls `draw` with each shape that has instances of the kind.
    template <class Draw>
    static void ForEachShape(const Runs& runs, Kind kind, Draw&& draw) {
        for (std::size_t shape = 0; shape < MeshLibrary::kShapeCount; ++shape) {
            if (!runs[kind][shape].instances.empty()) {
                draw(shape);
            }
        }
    }

    std::array<Runs, kPatternCount> runs_;  // by pattern
    std::vector<MeshInstance> all_;
    std::vector<MeshInstance> lastUploaded_;  // for UploadIfChanged only
};

}  // namespace render
