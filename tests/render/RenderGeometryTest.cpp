// The renderer's geometry on the CPU: the primitive meshes face outward with no empty
// triangles and their facets stay as close to the surface as the detail promises; the view
// frustum keeps what may show and drops what cannot; on-screen sizes follow the projection.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/PrimitiveGeometry.h"
#include "render/ScreenSizer.h"
#include "render/ViewFrustum.h"

namespace {

using engine::PrimitiveMesh;
using render::MeshData;
using render::MeshDetail;

// Checks the renderer's geometry by arithmetic alone, with no window or GL context. Mesh tests
// walk the index list three corners at a time through Corner and NormalAt, and compare each
// triangle with the direction or depth it should have. The frustum and screen size tests share one
// camera matrix, so their expected numbers follow from its 60 degree view.
glm::vec3 Corner(const MeshData& mesh, std::size_t index) {
    const float* p = mesh.vertices[mesh.indices[index]].position;
    return {p[0], p[1], p[2]};
}

// The index counts places in the index list, as in Corner, so the same number gives a corner's
// position and its normal.
glm::vec3 NormalAt(const MeshData& mesh, std::size_t index) {
    const float* n = mesh.vertices[mesh.indices[index]].normal;
    return {n[0], n[1], n[2]};
}

struct ShapeCase {
    PrimitiveMesh shape;
    MeshDetail detail;
    const char* name;
};

// GoogleTest finds this by the argument's type and prints the name in failures instead of the raw
// bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Closed shapes are convex about the origin, so outward means away from it; the quad faces -z.
TEST_P(PrimitiveMeshTest, EveryTriangleFacesOutwardAsItsNormalsAndNoneIsEmpty) {
    const MeshData mesh = render::BuildPrimitive(GetParam().shape, GetParam().detail);
    ASSERT_FALSE(mesh.indices.empty());
    // Both loops over triangles read i + 1 and i + 2, which is in range only for whole triangles.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = Corner(mesh, i), b = Corner(mesh, i + 1), c = Corner(mesh, i + 2);
        // Its direction follows the winding of the corners and its length is twice the area, so
        // one product serves both the empty and the outward checks.
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << i / 3 << " is empty";
        const glm::vec3 outward = GetParam().shape == PrimitiveMesh::Quad
                                      ? glm::vec3(0.0f, 0.0f, -1.0f)
                                      : (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3 << " is wound inward";
        // The sum is compared, not each normal, because on a rounded shape the corner normals lean
        // away from the flat face.
        const glm::vec3 normals = NormalAt(mesh, i) + NormalAt(mesh, i + 1) + NormalAt(mesh, i + 2);
        EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3 << " against its normals";
    }
}

// GoogleTest builds test names from these labels, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(ShapeCase{PrimitiveMesh::Box, render::kFullDetail, "Box"},
                      ShapeCase{PrimitiveMesh::Quad, render::kFullDetail, "Quad"},
                      ShapeCase{PrimitiveMesh::Sphere, render::kFullDetail, "Sphere"},
                      ShapeCase{PrimitiveMesh::Sphere, render::kMediumDetail, "MediumSphere"},
                      ShapeCase{PrimitiveMesh::Sphere, render::kCoarseDetail, "CoarseSphere"},
                      ShapeCase{PrimitiveMesh::Cylinder, render::kFullDetail, "Cylinder"},
                      ShapeCase{PrimitiveMesh::Cylinder, render::kCoarseDetail, "CoarseCylinder"},
                      ShapeCase{PrimitiveMesh::Capsule, render::kFullDetail, "Capsule"},
                      ShapeCase{PrimitiveMesh::Capsule, render::kCoarseDetail, "CoarseCapsule"},
                      ShapeCase{PrimitiveMesh::Cone, render::kFullDetail, "Cone"},
                      ShapeCase{PrimitiveMesh::Cone, render::kCoarseDetail, "CoarseCone"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

class SphereFacetTest : public ::testing::TestWithParam<MeshDetail> {};

// The detail a renderer picks for a size on screen rests on this bound.
TEST_P(SphereFacetTest, NoFacetSinksDeeperThanTheDetailsFacetDepth) {
    const MeshDetail detail = GetParam();
    const MeshData mesh = render::BuildPrimitive(PrimitiveMesh::Sphere, detail);
    // The sphere is built with a diameter of 1, so its surface lies 0.5 from the origin.
    const float radius = 0.5f;
    float deepest = 0.0f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = Corner(mesh, i), b = Corner(mesh, i + 1), c = Corner(mesh, i + 2);
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        // The dot product is the distance of the facet's plane from the centre, and what is
        // missing to the radius is how deep it sinks: a plane at 0.49 lies 0.01 deep.
        deepest = std::max(deepest, radius - glm::dot(normal, a));
    }
    // The facet depth is a share of the radius, so it is scaled before it is compared.
    const float bound = radius * render::FacetDepth(detail);
    // The slack of a thousandth is for rounding in the float arithmetic.
    EXPECT_LE(deepest, bound * 1.001f);
    EXPECT_GE(deepest, bound * 0.5f) << "the bound is not loose enough to waste detail";
}

INSTANTIATE_TEST_SUITE_P(Details, SphereFacetTest,
                         ::testing::Values(render::kFullDetail, render::kMediumDetail,
                                           render::kCoarseDetail));

// A camera at the origin looking along +z, as the game's cameras draw.
glm::mat4 ViewProjection() {
    // Left-handed with depth from -1 to 1, so points with a negative z are behind the eye.
    return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
}

struct SphereCase {
    const char* name;
    glm::vec3 centre;
    float radius;
    bool mayShow;
};

void PrintTo(const SphereCase& c, std::ostream* out) {
    *out << c.name;
}

class ViewFrustumTest : public ::testing::TestWithParam<SphereCase> {};

TEST_P(ViewFrustumTest, KeepsWhatMayShowAndDropsWhatCannot) {
    const render::ViewFrustum frustum(ViewProjection());
    // What counts is the distance to the slanted side plane: a centre at x = 11 is 0.74 m past the
    // edge at 10.26 but only about 0.51 m from the plane, so a radius of 1 reaches in. At y = 9
    // the distance is about 2.8 m and the sphere is dropped.
    EXPECT_EQ(frustum.MayShow(GetParam().centre, GetParam().radius), GetParam().mayShow);
}

// At 10 m ahead the view reaches tan(30 degrees) * 10 = 5.77 m up and 10.26 m to the side.
INSTANTIATE_TEST_SUITE_P(
    Spheres, ViewFrustumTest,
    ::testing::Values(SphereCase{"Ahead", {0.0f, 0.0f, 10.0f}, 1.0f, true},
                      SphereCase{"Behind", {0.0f, 0.0f, -10.0f}, 1.0f, false},
                      SphereCase{"FarLeft", {-30.0f, 0.0f, 10.0f}, 1.0f, false},
                      SphereCase{"Above", {0.0f, 9.0f, 10.0f}, 1.0f, false},
                      SphereCase{"CentreOutsideReachingIn", {11.0f, 0.0f, 10.0f}, 1.0f, true},
                      SphereCase{"CentreAboveReachingIn", {0.0f, 6.5f, 10.0f}, 1.0f, true},
                      SphereCase{"BehindButReachingPastTheEye", {0.0f, 0.0f, -1.0f}, 2.0f, true}),
    [](const ::testing::TestParamInfo<SphereCase>& info) { return std::string(info.param.name); });

TEST(ScreenSizerTest, RadiusOnScreenShrinksWithDistanceAndIsUnboundedAtTheEye) {
    // A height of 720 makes half the screen 360 pixels, so a radius of 1 at 10 m comes to about
    // 62.4 pixels.
    const render::ScreenSizer sizer(ViewProjection(), 720);
    // Half the screen's height spans tan(30 degrees) * distance.
    const float expected = 1.0f / (10.0f * std::tan(glm::radians(30.0f))) * 360.0f;
    EXPECT_NEAR(sizer.PixelRadius({0.0f, 0.0f, 10.0f}, 1.0f), expected, 0.01f);
    // Depth along the view counts, not the straight distance: this centre is 20 m deep and off to
    // the side, and the size is exactly half.
    EXPECT_NEAR(sizer.PixelRadius({3.0f, -2.0f, 20.0f}, 1.0f), expected / 2.0f, 0.01f);
    // The eye is inside this sphere, 0.5 from its centre with a radius of 1, so no finite size
    // fits; the sphere behind the eye gives the same answer.
    EXPECT_EQ(sizer.PixelRadius({0.0f, 0.0f, 0.5f}, 1.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(sizer.PixelRadius({0.0f, 0.0f, -5.0f}, 1.0f), std::numeric_limits<float>::infinity());
}

}  // namespace
