#pragma once
// The two programs meshes are drawn with, sharing MeshLibrary's attribute layout and the sun,
// ambient light and camera of the frame:
// - solid: lit or unlit, no fragment ever discarded, so the software renderer can reject
//   hidden fragments before shading them;
// - see-through: the same lighting, plus the disc cut out of a sprite's quad.
// Both take the sun's shadow from the frame's ShadowPass. The solid one comes in one program
// per surface pattern, each painting only its own (the software renderer would run every
// pattern's code for every pixel of a program that chose by branching).

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "render/MeshBatch.h"
#include "render/ShaderProgram.h"
#include "render/ShadowPass.h"

namespace render {

// How a mesh instance is lit, passed per instance.
enum class Shading { Lit = 0, Unlit = 1, Disc = 2 };

class MeshPrograms {
public:
    MeshPrograms();

    // Sets the frame's uniforms on both programs.
    void SetFrame(const glm::mat4& viewProjection, const engine::DirectionalLight& sun,
                  const engine::Color& ambient, const ShadowPass& shadow);
    void UseSolid(std::size_t pattern) const { solids_[pattern].program.Use(); }
    void UseSeeThrough() const { seeThrough_.program.Use(); }

private:
    struct Lit {
        Lit(std::string_view vertex, std::string_view fragment);
        void Set(const glm::mat4& viewProjection, const engine::DirectionalLight& sun,
                 const engine::Color& ambient, const ShadowPass& shadow) const;

        ShaderProgram program;
        int viewProjection;
        int lightDirection;
        int lightColor;
        int ambient;
        ShadowUniforms shadow;
    };

    static Lit SolidFor(std::size_t pattern);

    std::array<Lit, MeshBatch::kPatternCount> solids_;
    Lit seeThrough_;
};

}  // namespace render
