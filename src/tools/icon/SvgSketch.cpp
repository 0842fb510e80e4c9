/*
 * Walks the scene's renderers, turns meshes and skinned bones into flat polygons on screen and
 * writes them as one SVG. Points go from the unit shape or bone to world space, through Project to
 * pixels and, for round shapes, through ConvexHull to an outline. AddPolygon stores the results in
 * outlines_; Svg sorts them by the depth of their centres and writes them over sky and ground, so
 * it must come after the Add calls.
 */
#include "tools/icon/SvgSketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/BackdropPass.h"
#include "render/SceneRenderer.h"

namespace tools {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;
constexpr int kRingPoints = 16;

struct Outline {
    float depth = 0.0f;  // along the camera's forward axis, to paint the farthest first
    std::vector<Vector2> points;
    Color color;
};

std::string Hex(const Color& color) {
    auto channel = [](float value) {
        // Lit colours can exceed 1, so the clamp comes before the two hex digits: 1.3 gives ff,
        // and 0.5 gives 128, which is 80 in hex.
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.r), channel(color.g),
                  channel(color.b));
    return text;
}

// As the mesh shader lights a face: ambient light, and the sun on either side of it.
Color Lit(const Color& color, const Vector3& normal) {
    const engine::DirectionalLight& sun = engine::RenderSettings::sun();
    const Color ambient = engine::RenderSettings::ambientLight();
    // abs lights a face from behind as from the front. The normal may have any length except zero,
    // which cannot be normalized.
    const float diffuse = std::abs(glm::dot(glm::normalize(normal), -sun.direction));
    auto light = [&](float base, float sunPart, float ambientPart) {
        return base * (ambientPart + sunPart * sun.intensity * diffuse);
    };
    return {light(color.r, sun.color.r, ambient.r), light(color.g, sun.color.g, ambient.g),
            light(color.b, sun.color.b, ambient.b), color.a};
}

// Andrew's monotone chain: the convex outline of the points, counter-clockwise.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    // The chain relies on this order, left to right and ties by y.
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (points.size() < 3) {
        return points;
    }
    // Above zero when o, a, b turn counter-clockwise in axes with y up, zero when they lie on one
    // line.
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(2 * points.size());
    std::size_t k = 0;
    for (const Vector2& p : points) {
        // A right turn, a point on a straight line or a repeated point throws out the last one
        // kept, so such points leave the outline.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back, from the last point but one to the first. lower guards the finished lower
    // chain: at least one point beyond it must stand before anything is removed.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The way back ends on the starting point. A square's corners and its centre leave five
    // entries, the first one twice, and four are kept.
    hull.resize(k - 1);
    return hull;
}

// Gathers outlines for one camera and one picture size. It keeps a reference to the camera, which
// must outlive it.
class Sketcher {
public:
    Sketcher(const engine::Camera& camera, int side) : camera_(camera), side_(side) {}

    void AddMesh(const engine::MeshRenderer& mesh) {
        const glm::mat4 model = mesh.gameObject().transform().localToWorldMatrix();
        const Color color =
            mesh.sharedMaterial() ? mesh.sharedMaterial()->color() : Color{0.8f, 0.8f, 0.8f, 1.0f};
        // Each face of a box has one normal and is lit by itself; the other shapes become a single
        // hull in a single shade.
        if (mesh.mesh == engine::PrimitiveMesh::Box) {
            AddBoxFaces(model, color);
            return;
        }
        std::vector<Vector3> world;
        for (const Vector3& local : UnitPoints(mesh.mesh)) {
            world.push_back(Vector3(model * glm::vec4(local, 1.0f)));
        }
        AddRound(world, Vector3(model[3]), color);
    }

    void AddSkinned(const engine::SkinnedMeshRenderer& skinned) {
        const Color color = skinned.sharedMaterial() ? skinned.sharedMaterial()->color()
                                                     : Color{0.8f, 0.8f, 0.8f, 1.0f};
        for (const engine::SkinBone& skinBone : skinned.bones()) {
            const engine::Transform* bone = skinBone.bone.Get();
            if (bone == nullptr) {
                continue;
            }
            // A ball at the bone and one of the same radius at its parent: their hull is a limb
            // with round ends. A parent that is not among this skin's bones gets no limb, so the
            // topmost bone stays a ball.
            std::vector<Vector3> points = Ball(bone->position(), skinBone.radius);
            if (const engine::Transform* parent = bone->parent();
                parent != nullptr && Skins(skinned, *parent)) {
                const std::vector<Vector3> far = Ball(parent->position(), skinBone.radius);
                points.insert(points.end(), far.begin(), far.end());
            }
            AddRound(points, bone->position(), color);
        }
    }

    std::string Svg(float cornerShare) {
        std::sort(outlines_.begin(), outlines_.end(),
                  [](const Outline& a, const Outline& b) { return a.depth > b.depth; });
        const float radius = cornerShare * static_cast<float>(side_);
        std::ostringstream svg;
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side_ << "\" height=\""
            << side_ << "\" viewBox=\"0 0 " << side_ << " " << side_ << "\">\n";
        svg << "<defs><clipPath id=\"icon\"><rect width=\"" << side_ << "\" height=\"" << side_
            << "\" rx=\"" << radius << "\"/></clipPath>\n";
        const auto& sky = engine::RenderSettings::skybox();
        // Without a skybox both stops take the camera's background, so the gradient comes out
        // flat.
        const Color high =
            sky ? sky->GetColor(engine::RenderEnvironment::kSkyHigh) : camera_.backgroundColor;
        const Color low =
            sky ? sky->GetColor(engine::RenderEnvironment::kSkyLow) : camera_.backgroundColor;
        // One row serves as the end of the sky's gradient and as the top edge of the ground, so
        // the two meet there.
        const float horizon = HorizonRow();
        svg << "<linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
               "x2=\"0\" y2=\""
            << horizon << "\"><stop offset=\"0\" stop-color=\"" << Hex(high)
            << "\"/><stop offset=\"1\" stop-color=\"" << Hex(low)
            << "\"/></linearGradient></defs>\n";
        svg << "<g clip-path=\"url(#icon)\">\n";
        svg << "<rect width=\"" << side_ << "\" height=\"" << side_ << "\" fill=\"url(#sky)\"/>\n";
        svg << "<rect y=\"" << horizon << "\" width=\"" << side_ << "\" height=\""
            << std::max(0.0f, static_cast<float>(side_) - horizon) << "\" fill=\""
            << Hex(GroundColor()) << "\"/>\n";
        for (const Outline& outline : outlines_) {
            svg << "<polygon fill=\"" << Hex(outline.color) << "\" points=\"";
            for (const Vector2& p : outline.points) {
                svg << std::round(p.x * 10.0f) / 10.0f << "," << std::round(p.y * 10.0f) / 10.0f
                    << " ";
            }
            svg << "\"/>\n";
        }
        svg << "</g>\n</svg>\n";
        return svg.str();
    }

private:
    static bool Skins(const engine::SkinnedMeshRenderer& skinned, const engine::Transform& bone) {
        return std::any_of(skinned.bones().begin(), skinned.bones().end(),
                           [&](const engine::SkinBone& b) { return b.bone.Get() == &bone; });
    }

    // The unit primitive's outline points: cylinders, capsules and cones are 1 m wide and
    // 2 m tall along y, the sphere 1 m across, the quad 1 m on z = 0.
    static std::vector<Vector3> UnitPoints(engine::PrimitiveMesh mesh) {
        std::vector<Vector3> points;
        auto ring = [&](float y, float radius) {
            for (int i = 0; i < kRingPoints; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / kRingPoints;
                points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
            }
        };
        switch (mesh) {
            case engine::PrimitiveMesh::Sphere:
                for (float y : {-0.35f, 0.0f, 0.35f}) {
                    // The circle around the sphere at height y: at 0.35 its radius is sqrt(0.25 -
                    // 0.1225), about 0.357.
                    ring(y, std::sqrt(0.25f - y * y));
                }
                points.emplace_back(0.0f, 0.5f, 0.0f);
                points.emplace_back(0.0f, -0.5f, 0.0f);
                break;
            case engine::PrimitiveMesh::Capsule:
                for (float y : {-1.0f, -0.85f, -0.5f, 0.5f, 0.85f, 1.0f}) {
                    // The straight part reaches 0.5 up and down; beyond it the caps narrow as a
                    // sphere does, to a radius of 0.357 at 0.85 and 0 at 1.
                    const float fromCap = std::max(0.0f, std::abs(y) - 0.5f);
                    ring(y, std::sqrt(std::max(0.0f, 0.25f - fromCap * fromCap)));
                }
                break;
            case engine::PrimitiveMesh::Cone:
                ring(-1.0f, 0.5f);
                points.emplace_back(0.0f, 1.0f, 0.0f);
                break;
            case engine::PrimitiveMesh::Quad:
                for (float x : {-0.5f, 0.5f}) {
                    for (float y : {-0.5f, 0.5f}) {
                        points.emplace_back(x, y, 0.0f);
                    }
                }
                break;
            default:  // the cylinder
                ring(-1.0f, 0.5f);
                ring(1.0f, 0.5f);
                break;
        }
        return points;
    }

    static std::vector<Vector3> Ball(const Vector3& centre, float radius) {
        std::vector<Vector3> points;
        for (const Vector3& unit : UnitPoints(engine::PrimitiveMesh::Sphere)) {
            // The unit sphere has radius 0.5, hence the 2: a radius of 0.1 scales it by 0.2.
            points.push_back(centre + unit * (2.0f * radius));
        }
        return points;
    }

    Vector3 Eye() const { return camera_.gameObject().transform().position(); }

    // Screen pixels with y down, as SVG reads them; false when the point is behind the camera.
    bool Project(const Vector3& world, Vector2& out, float& depth) const {
        const Vector3 screen = camera_.WorldToScreenPoint(world);
        // The camera counts y from the bottom: with side 1024, 1000 becomes 24. out and depth are
        // filled even when the result is false, which AddPolygon uses for the centre's depth.
        out = {screen.x, static_cast<float>(side_) - screen.y};
        depth = screen.z;
        return screen.z > camera_.nearClipPlane;
    }

    void AddPolygon(const std::vector<Vector3>& world, const Vector3& centre, const Color& color,
                    bool hull) {
        Outline outline;
        outline.color = color;
        Vector2 centreOnScreen;
        Project(centre, centreOnScreen, outline.depth);
        for (const Vector3& point : world) {
            Vector2 p;
            float depth = 0.0f;
            if (!Project(point, p, depth)) {
                return;  // partly behind the camera: out of the picture
            }
            outline.points.push_back(p);
        }
        // Box corners already go round their face in order and skip this; sampled points come in
        // no such order.
        if (hull) {
            outline.points = ConvexHull(std::move(outline.points));
        }
        outlines_.push_back(std::move(outline));
    }

    void AddRound(const std::vector<Vector3>& world, const Vector3& centre, const Color& color) {
        // A round shape has no one face, so it is lit as if it faced the camera.
        AddPolygon(world, centre, Lit(color, Eye() - centre), true);
    }

    void AddBoxFaces(const glm::mat4& model, const Color& color) {
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {-1.0f, 1.0f}) {
                Vector3 normal(0.0f);
                normal[axis] = sign;
                const Vector3 centre = Vector3(model * glm::vec4(normal * 0.5f, 1.0f));
                const Vector3 worldNormal =
                    glm::normalize(Vector3(model * glm::vec4(normal, 0.0f)));
                // Measured from the face to the eye, not along the camera's forward axis, because
                // of perspective. For a unit box at the origin and the eye at (0, 0, 5), the +z
                // face gives 4.5 and stays, while +x gives -0.5 and goes.
                if (glm::dot(worldNormal, Eye() - centre) <= 0.0f) {
                    continue;  // faces away
                }
                const int u = (axis + 1) % 3;
                const int v = (axis + 2) % 3;
                std::vector<Vector3> corners;
                // The corners follow the edge of the face; a crossing order would draw a bow tie.
                for (const auto& [su, sv] : std::array<std::array<float, 2>, 4>{
                         {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}}) {
                    Vector3 local = normal * 0.5f;
                    local[u] = 0.5f * su;
                    local[v] = 0.5f * sv;
                    corners.push_back(Vector3(model * glm::vec4(local, 1.0f)));
                }
                AddPolygon(corners, centre, Lit(color, worldNormal), false);
            }
        }
    }

    // Where the ground plane meets the sky on screen: a far point on the ground ahead.
    float HorizonRow() const {
        // Flattened so that the point lies ahead at ground level however the camera tilts; a
        // camera looking straight up or down would leave nothing to normalize. The 0.9 keeps the
        // distance short of the far plane.
        Vector3 ahead = camera_.gameObject().transform().forward();
        ahead.y = 0.0f;
        const Vector3 far = Eye() + glm::normalize(ahead) * (0.9f * camera_.farClipPlane);
        Vector2 p;
        float depth = 0.0f;
        Project(Vector3(far.x, 0.0f, far.z), p, depth);
        // 0 means ground from the top edge down, side_ means sky only.
        return std::clamp(p.y, 0.0f, static_cast<float>(side_));
    }

    static Color GroundColor() {
        const engine::DirectionalLight& sun = engine::RenderSettings::sun();
        // LitGround is given no intensity of its own, so it is multiplied into the sun's colour
        // first.
        const Color sunLight{sun.color.r * sun.intensity, sun.color.g * sun.intensity,
                             sun.color.b * sun.intensity, 1.0f};
        return render::BackdropPass::LitGround(render::SceneRenderer::kGroundColor, sun.direction,
                                               sunLight, engine::RenderSettings::ambientLight());
    }

    const engine::Camera& camera_;
    int side_;
    std::vector<Outline> outlines_;
};

}  // namespace

bool WriteSvgSketch(const engine::SceneHost& host, const engine::Camera& camera, int side,
                    float cornerShare, const std::filesystem::path& file) {
    Sketcher sketcher(camera, side);
    for (const engine::Renderer* renderer : engine::RenderScene::RenderersOf(host)) {
        // kind() decides which cast is valid; renderers of other kinds are left out of the sketch.
        if (renderer->kind() == engine::RendererKind::Mesh) {
            sketcher.AddMesh(static_cast<const engine::MeshRenderer&>(*renderer));
        } else if (renderer->kind() == engine::RendererKind::SkinnedMesh) {
            sketcher.AddSkinned(static_cast<const engine::SkinnedMeshRenderer&>(*renderer));
        }
    }
    std::ofstream out(file);
    out << sketcher.Svg(cornerShare);
    // flush pushes out what is still buffered, so a failed write shows here; a file that did not
    // open fails the same test.
    return static_cast<bool>(out.flush());
}

}  // namespace tools
