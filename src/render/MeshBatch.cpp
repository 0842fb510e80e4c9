/*
 * Sorts mesh instances into runs by surface pattern, kind and shape, then draws a run with a
 * single instanced call. Add fills the runs, and Upload or UploadIfChanged joins them into one
 * list for the library's buffer. A draw takes a run's start from that last join but its count from
 * the live run, so an Add or Clear between upload and drawing would put the two out of step.
 */
#include "render/MeshBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace render {
namespace {

MeshInstance MakeInstance(const glm::mat4& model, const engine::Color& color, float shading) {
    MeshInstance instance{};
    // glm stores a matrix column by column, the order in which the library points its attributes
    // at the floats.
    std::copy_n(glm::value_ptr(model), 16, instance.model);
    // Normals stay perpendicular under non-uniform scale with the inverse transpose.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    std::copy_n(glm::value_ptr(normalMatrix), 9, instance.normalMatrix);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    instance.shading = shading;
    return instance;
}

GLenum Opposite(GLenum frontFace) {
    return frontFace == GL_CW ? GL_CCW : GL_CW;
}

}  // namespace

// Only solid instances are sorted by pattern and winding; the rest share one kind under pattern 0,
// the only one DrawSeeThrough reads.
void MeshBatch::Add(MeshShape shape, const glm::mat4& model, const engine::Color& color,
                    float shading, MeshPass pass, std::size_t pattern) {
    Kind kind = kSeeThrough;
    if (pass == MeshPass::Solid) {
        // A scale of (-1, 1, 1) has determinant -1 and turns the winding over; (-1, -1, 1) has
        // determinant 1, a half turn, and does not.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        // A mirrored quad stays with the plain solids, since it is drawn with culling off and its
        // winding does not matter.
        kind = mirrored && MeshLibrary::IsClosed(shape) ? kMirrored : kSolid;
    } else {
        pattern = 0;
    }
    // A pattern past the end lands in the last slot instead of outside the array.
    runs_[std::min(pattern, kPatternCount - 1)][kind][static_cast<std::size_t>(shape)]
        .instances.push_back(MakeInstance(model, color, shading));
}

void MeshBatch::JoinRuns() {
    all_.clear();
    for (Runs& runs : runs_) {
        for (auto& kind : runs) {
            for (Run& run : kind) {
                // Runs of 3, 0 and 2 instances start at 0, 3 and 3; the empty one shares a start
                // with its neighbour but is skipped when drawing.
                run.first = all_.size();
                all_.insert(all_.end(), run.instances.begin(), run.instances.end());
            }
        }
    }
}

void MeshBatch::Upload(MeshLibrary& meshes) {
    JoinRuns();
    meshes.Upload(all_);
}

// The join runs even when nothing is sent: equal bytes may be split into runs differently, and
// drawing needs the new starts. MeshInstance is 30 floats with no padding, so comparing bytes
// compares just the values.
bool MeshBatch::UploadIfChanged(MeshLibrary& meshes) {
    JoinRuns();
    // memcmp must not be handed the null data of an empty vector.
    const bool same = all_.size() == lastUploaded_.size() &&
                      (all_.empty() || std::memcmp(all_.data(), lastUploaded_.data(),
                                                   all_.size() * sizeof(MeshInstance)) == 0);
    if (same) {
        return false;
    }
    lastUploaded_.assign(all_.begin(), all_.end());
    meshes.Upload(all_);
    return true;
}

void MeshBatch::DrawRun(const MeshLibrary& meshes, const Runs& runs, Kind kind,
                        std::size_t shape) const {
    const Run& run = runs[kind][shape];
    meshes.Draw(static_cast<MeshShape>(shape), run.first, run.instances.size());
}

void MeshBatch::DrawSolid(const MeshLibrary& meshes, unsigned frontFace,
                          std::size_t pattern) const {
    const Runs& runs = runs_[pattern];
    // Every change of culling state costs the software renderer dearly, so closed shapes go
    // first in one stretch, their mirrored poses next, the open quads last.
    glEnable(GL_CULL_FACE);
    glFrontFace(frontFace);
    ForEachShape(runs, kSolid, [&](std::size_t shape) {
        if (MeshLibrary::IsClosed(static_cast<MeshShape>(shape))) {
            DrawRun(meshes, runs, kSolid, shape);
        }
    });
    // Without mirrored instances the winding is not touched, which saves a state change. If it is
    // turned over, it stays so until the next call sets it again.
    if (CountOf(runs, kMirrored) > 0) {
        glFrontFace(Opposite(frontFace));
        ForEachShape(runs, kMirrored,
                     [&](std::size_t shape) { DrawRun(meshes, runs, kMirrored, shape); });
    }
    glDisable(GL_CULL_FACE);
    ForEachShape(runs, kSolid, [&](std::size_t shape) {
        if (!MeshLibrary::IsClosed(static_cast<MeshShape>(shape))) {
            DrawRun(meshes, runs, kSolid, shape);
        }
    });
}

bool MeshBatch::HasSolid(std::size_t pattern) const {
    return CountOf(runs_[pattern], kSolid) + CountOf(runs_[pattern], kMirrored) > 0;
}

// Goes by shape and, within a shape, in the order of Add; blending is left to the caller.
void MeshBatch::DrawSeeThrough(const MeshLibrary& meshes) const {
    ForEachShape(runs_[0], kSeeThrough,
                 [&](std::size_t shape) { DrawRun(meshes, runs_[0], kSeeThrough, shape); });
}

void MeshBatch::DrawCasters(const MeshLibrary& meshes) const {
    for (const Runs& runs : runs_) {
        ForEachShape(runs, kSolid,
                     [&](std::size_t shape) { DrawRun(meshes, runs, kSolid, shape); });
        ForEachShape(runs, kMirrored,
                     [&](std::size_t shape) { DrawRun(meshes, runs, kMirrored, shape); });
    }
}

std::size_t MeshBatch::seeThroughCount() const {
    return CountOf(runs_[0], kSeeThrough);
}

std::size_t MeshBatch::CountOf(const Runs& runs, Kind kind) {
    std::size_t count = 0;
    for (const Run& run : runs[kind]) {
        count += run.instances.size();
    }
    return count;
}

// Leaves all_ and lastUploaded_ alone, so that the next UploadIfChanged still has the last upload
// to compare with.
void MeshBatch::Clear() {
    for (Runs& runs : runs_) {
        for (auto& kind : runs) {
            for (Run& run : kind) {
                run.instances.clear();
            }
        }
    }
}

}  // namespace render
