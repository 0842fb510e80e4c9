// The renderer on small hand-built scenes: each kind of renderer shows where it stands and
// vanishes when switched off; the sky is the environment's gradient; closed meshes hide their
// insides in any pose, meshes partly in view show, the ground hides what lies buried, and
// see-through things blend with what lies behind them.

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "render/OffscreenDrawing.h"
#include "render/SceneRenderer.h"

namespace {

using render_testing::Describe;
using render_testing::Difference;
using render_testing::Near;

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

std::shared_ptr<engine::Material> Plain(const engine::Color& color) {
    auto material = std::make_shared<engine::Material>("Plain");
    material->SetColor(color);
    return material;
}

// A camera high above the ground looking along +z; the subject 6 m in front of it.
constexpr engine::Vector3 kEye{0.0f, 50.0f, 0.0f};
constexpr engine::Vector3 kAhead{0.0f, 50.0f, 6.0f};

class SceneDrawingTest : public render_testing::OffscreenDrawing {
protected:
    void SetUp() override {
        OffscreenDrawing::SetUp();
        engine::GameObject& eye = host.CreateObject("Main Camera");
        eye.tag = std::string(engine::Camera::kMainCameraTag);
        eye.transform().SetPosition(kEye);
        eye.AddComponent<engine::Camera>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            host.RunFrame();
        }
    }

    const std::uint8_t* Centre(const render::Pixels& pixels) const {
        return pixels.At(kWidth / 2, kHeight / 2);
    }

    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::RenderEnvironment environment;
};

TEST_F(SceneDrawingTest, TopRowsAreTheSkyZenithColourAndTheHorizonIsTheLowColour) {
    const engine::Color high{0.1f, 0.2f, 0.9f, 1.0f};
    const engine::Color low{0.9f, 0.8f, 0.3f, 1.0f};
    auto sky = std::make_shared<engine::Material>("Sky");
    sky->SetColor(engine::RenderEnvironment::kSkyHigh, high);
    sky->SetColor(engine::RenderEnvironment::kSkyLow, low);
    engine::RenderSettings::SetSkybox(sky);
    Step();
    const render::Pixels frame = Draw(host);
    for (int x = 0; x < kWidth; x += 7) {
        ASSERT_TRUE(Near(frame.At(x, kHeight - 1), high))
            << x << Describe(frame.At(x, kHeight - 1));
    }
    // Just above the horizon the gradient is most of the way to the low colour.
    const std::uint8_t* nearHorizon = frame.At(0, kHeight / 2 + 2);
    EXPECT_GT(nearHorizon[0], frame.At(0, kHeight - 1)[0] + 60) << Describe(nearHorizon);
}

// Slides its object 0.6 m along +x every frame, so a trail behind it has points to draw.
class Mover : public engine::Component {
public:
    void Update() override {
        transform().SetPosition(transform().position() + engine::Vector3(0.6f, 0.0f, 0.0f));
    }
};

struct RendererCase {
    const char* name;
    std::function<void(engine::GameObject&)> build;
    // The centre pixel's expected look, given the pixel.
    std::function<bool(const std::uint8_t*)> looksRight;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const RendererCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererKindTest : public SceneDrawingTest,
                         public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererKindTest, ShowsAtItsPlaceAndVanishesWhenSwitchedOff) {
    Step();
    const render::Pixels before = Draw(host);
    engine::GameObject& subject = host.CreateObject("Subject");
    subject.transform().SetPosition(kAhead);
    GetParam().build(subject);
    Step(10);
    const render::Pixels shown = Draw(host);
    EXPECT_GT(Difference(Centre(shown), Centre(before)), 60) << Describe(Centre(shown));
    EXPECT_TRUE(GetParam().looksRight(Centre(shown))) << Describe(Centre(shown));
    subject.SetActive(false);
    Step();
    const render::Pixels hidden = Draw(host);
    EXPECT_LE(Difference(Centre(hidden), Centre(before)), 3) << Describe(Centre(hidden));
}

bool Reddish(const std::uint8_t* p) {
    return p[0] > 90 && p[1] < 20 && p[2] < 20;
}
bool Greenish(const std::uint8_t* p) {
    return p[1] > 90 && p[0] < 20 && p[2] < 20;
}
bool Magentaish(const std::uint8_t* p) {
    return p[0] > p[1] + 40 && p[2] > p[1] + 40;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RendererKindTest,
    ::testing::Values(
        RendererCase{"LitBoxInItsMaterialColour",
                     [](engine::GameObject& o) {
                         o.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box,
                                                              Plain(kRed));
                     },
                     Reddish},
        RendererCase{"BillboardSpriteDotInItsColour",
                     [](engine::GameObject& o) {
                         auto& sprite = o.AddComponent<engine::SpriteRenderer>("dot");
                         sprite.color = kGreen;
                         sprite.billboard = true;
                     },
                     [](const std::uint8_t* p) { return Near(p, kGreen, 2); }},
        RendererCase{"SkinnedBodyAlongItsBones",
                     [](engine::GameObject& o) {
                         engine::GameObject& hip = o.CreateChild("Hip");
                         engine::GameObject& head = hip.CreateChild("Head");
                         hip.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
                         head.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
                         auto& body = o.AddComponent<engine::SkinnedMeshRenderer>(Plain(kGreen));
                         body.SetBones({{hip.transform(), 0.3f}, {head.transform(), 0.3f}});
                     },
                     Greenish},
        RendererCase{"TrailRibbonBehindAMover",
                     [](engine::GameObject& o) {
                         auto& trail = o.AddComponent<engine::TrailRenderer>();
                         trail.color = kMagenta;
                         trail.width = 1.0f;
                         trail.time = 5.0f;
                         o.transform().SetPosition(kAhead + engine::Vector3(-3.0f, 0.0f, 0.0f));
                         o.AddComponent<Mover>();
                     },
                     Magentaish}),
    [](const ::testing::TestParamInfo<RendererCase>& info) { return info.param.name; });

engine::GameObject& AddBox(engine::SceneHost& host, const engine::Vector3& at,
                           const engine::Vector3& scale, const engine::Color& color) {
    engine::GameObject& box = host.CreateObject("Box");
    box.transform().SetPosition(at);
    box.transform().SetLocalScale(scale);
    box.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, Plain(color));
    return box;
}

// The centre pixel's look for a red box around a small green one: only the red front can show.
class ClosedMeshTest : public SceneDrawingTest,
                       public ::testing::WithParamInterface<engine::Vector3> {};

TEST_P(ClosedMeshTest, HidesWhatIsInsideIt) {
    AddBox(host, kAhead, GetParam(), kRed);
    AddBox(host, kAhead, {1.0f, 1.0f, 1.0f}, kGreen);
    Step();
    const render::Pixels frame = Draw(host);
    EXPECT_TRUE(Reddish(Centre(frame))) << Describe(Centre(frame));
}

// Mirrored poses turn the winding over; a half turn does not.
INSTANTIATE_TEST_SUITE_P(Poses, ClosedMeshTest,
                         ::testing::Values(engine::Vector3(4.0f, 4.0f, 4.0f),
                                           engine::Vector3(-4.0f, 4.0f, 4.0f),
                                           engine::Vector3(4.0f, 4.0f, -4.0f),
                                           engine::Vector3(-4.0f, -4.0f, 4.0f)));

TEST_F(SceneDrawingTest, QuadShowsFromBehindToo) {
    engine::GameObject& quad = host.CreateObject("Quad");
    quad.transform().SetPosition(kAhead);
    quad.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    quad.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    quad.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Quad, Plain(kRed));
    Step();
    const render::Pixels frame = Draw(host);
    EXPECT_TRUE(Reddish(Centre(frame))) << Describe(Centre(frame));
}

// A box 20 m long whose centre lies right of the view while its left end reaches into it.
TEST_F(SceneDrawingTest, MeshWhoseCentreIsOutOfViewStillShowsItsPartInView) {
    Step();
    const render::Pixels before = Draw(host);
    AddBox(host, kAhead + engine::Vector3(12.0f, 0.0f, 0.0f), {20.0f, 1.0f, 1.0f}, kRed);
    Step();
    const render::Pixels frame = Draw(host);
    const std::uint8_t* inView = frame.At(kWidth * 3 / 4, kHeight / 2);
    EXPECT_TRUE(Reddish(inView)) << Describe(inView);
    EXPECT_LE(Difference(frame.At(kWidth / 4, kHeight / 2), before.At(kWidth / 4, kHeight / 2)), 3);
}

// From 5 m up looking down, boxes 30 m ahead in view, one standing on the meadow and one
// buried under it; the ground hides the buried one.
TEST_F(SceneDrawingTest, GroundHidesWhatLiesBelowIt) {
    engine::GameObject& eye = host.FindObjectOfType<engine::Camera>()->gameObject();
    eye.transform().SetPosition({0.0f, 5.0f, 0.0f});
    eye.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    Step();
    const render::Pixels meadow = Draw(host);
    const auto pixelOf = [this](const engine::GameObject& box) {
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint(box.transform().position());
        EXPECT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight)
            << at.x << "," << at.y;
        return std::pair(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    engine::GameObject& standing = AddBox(host, {-3.0f, 1.0f, 30.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    engine::GameObject& buried = AddBox(host, {3.0f, -1.5f, 30.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    Step();
    const render::Pixels frame = Draw(host);
    const auto [sx, sy] = pixelOf(standing);
    EXPECT_TRUE(Reddish(frame.At(sx, sy))) << Describe(frame.At(sx, sy));
    const auto [bx, by] = pixelOf(buried);
    const std::uint8_t* ground = meadow.At(bx, by);
    EXPECT_TRUE(ground[1] > ground[0] && ground[1] > ground[2]) << "meadow " << Describe(ground);
    EXPECT_LE(Difference(frame.At(bx, by), ground), 3) << Describe(frame.At(bx, by));
}

// Drawn over a white box first, so a see-through dot blended before the sky was drawn would
// take the white that was left in the buffer.
TEST_F(SceneDrawingTest, SeeThroughSpriteBlendsWithTheSkyBehindIt) {
    engine::GameObject& wall = AddBox(host, kAhead, {8.0f, 8.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    Step();
    Draw(host);
    wall.SetActive(false);
    Step();
    const render::Pixels sky = Draw(host);
    engine::GameObject& dot = host.CreateObject("Dot");
    dot.transform().SetPosition(kAhead);
    auto& sprite = dot.AddComponent<engine::SpriteRenderer>("dot");
    sprite.color = {1.0f, 0.0f, 0.0f, 0.5f};
    sprite.billboard = true;
    wall.SetActive(true);
    Step();
    Draw(host);
    wall.SetActive(false);
    Step();
    const render::Pixels frame = Draw(host);
    const std::uint8_t* behind = Centre(sky);
    const std::uint8_t* pixel = Centre(frame);
    EXPECT_NEAR(pixel[0], (255 + behind[0]) / 2, 3)
        << Describe(pixel) << " over " << Describe(behind);
    EXPECT_NEAR(pixel[1], behind[1] / 2, 3) << Describe(pixel) << " over " << Describe(behind);
    EXPECT_NEAR(pixel[2], behind[2] / 2, 3) << Describe(pixel) << " over " << Describe(behind);
}

}  // namespace

namespace {

// A debug line on the camera's near plane, where the drag aid lies, crossing the view from left
// to right in front of a box: it shows over the box, and it is gone in the next frame.
TEST_F(SceneDrawingTest, DebugLineShowsOverTheSceneOnTheNearPlaneForItsFrame) {
    AddBox(host, kAhead, {3.0f, 3.0f, 1.0f}, kGreen);
    const engine::Camera& camera = *host.FindObjectOfType<engine::Camera>();
    const float near = camera.nearClipPlane;
    const engine::Vector3 left = camera.ScreenToWorldPoint({kWidth * 0.1f, kHeight * 0.5f, near});
    const engine::Vector3 right = camera.ScreenToWorldPoint({kWidth * 0.9f, kHeight * 0.5f, near});
    Step();
    engine::DebugLines::DrawLine(left, right, kMagenta);
    const render::Pixels frame = Draw(host);
    EXPECT_TRUE(Near(Centre(frame), kMagenta, 8)) << Describe(Centre(frame));
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2 + 10), kGreen, 40))
        << "a thin line: " << Describe(frame.At(kWidth / 2, kHeight / 2 + 10));
    Step();
    const render::Pixels next = Draw(host);
    EXPECT_FALSE(Near(Centre(next), kMagenta, 8)) << Describe(Centre(next));
}

// Particles are drawn where they fly, discs and cubes alike, and leave nothing behind once
// they have died; the system's pool is the same after many bursts.
TEST_F(SceneDrawingTest, ParticlesAreDrawnWhileTheyLiveAndLeaveNothingBehind) {
    Step();
    const render::Pixels before = Draw(host);
    auto& particles = host.CreateObject("Burst").AddComponent<engine::ParticleSystem>(8);
    const std::size_t capacity = particles.capacity();
    for (engine::ParticleShape shape : {engine::ParticleShape::Disc, engine::ParticleShape::Cube}) {
        engine::ParticleBurst burst;
        burst.count = 8;
        burst.shape = shape;
        burst.colors = {kRed};
        burst.speedMin = burst.speedMax = 0.0f;
        burst.gravity = 0.0f;
        burst.sizeMin = burst.sizeMax = 1.0f;
        burst.lifeMin = burst.lifeMax = 0.5f;
        ASSERT_EQ(particles.Emit(burst, kAhead), 8);
        const render::Pixels shown = Draw(host);
        EXPECT_TRUE(Reddish(Centre(shown))) << Describe(Centre(shown));
        Step(40);
        ASSERT_TRUE(particles.particles().empty());
        const render::Pixels gone = Draw(host);
        EXPECT_LE(Difference(Centre(gone), Centre(before)), 3) << Describe(Centre(gone));
    }
    EXPECT_EQ(particles.capacity(), capacity);
}

}  // namespace

namespace {

// A second camera 100 m to the side of the main one, drawing into the top right of the
// screen: a box only it can see shows in its rect, framed, and nowhere once it is off.
TEST_F(SceneDrawingTest, InsetCameraDrawsItsOwnViewInItsRectInAFrame) {
    const engine::Vector3 side{100.0f, 0.0f, 0.0f};
    AddBox(host, kAhead + side, {1.5f, 1.5f, 1.5f}, kRed);
    engine::GameObject& insetObject = host.CreateObject("Inset");
    insetObject.transform().SetPosition(kEye + side);
    engine::Camera& inset = insetObject.AddComponent<engine::Camera>();
    inset.rect = {0.5f, 0.5f, 0.4f, 0.4f};
    Step();
    ASSERT_EQ(engine::Camera::main()->gameObject().name, "Main Camera");
    const render::Pixels frame = Draw(host);
    const engine::Vector3 box = inset.WorldToScreenPoint(kAhead + side);
    EXPECT_NEAR(box.x, kWidth * 0.7f, 0.5f);
    EXPECT_NEAR(box.y, kHeight * 0.7f, 0.5f);
    const std::uint8_t* inInset = frame.At(static_cast<int>(box.x), static_cast<int>(box.y));
    EXPECT_TRUE(Reddish(inInset)) << Describe(inInset);
    EXPECT_FALSE(Reddish(Centre(frame))) << "the main view does not see it";
    const std::uint8_t* frameEdge = frame.At(kWidth / 2 - 1, static_cast<int>(box.y));
    EXPECT_TRUE(Near(frameEdge, render::SceneRenderer::kInsetFrameColor, 3)) << Describe(frameEdge);

    insetObject.SetActive(false);
    Step();
    const render::Pixels without = Draw(host);
    EXPECT_FALSE(Reddish(without.At(static_cast<int>(box.x), static_cast<int>(box.y))));
    EXPECT_LE(Difference(without.At(kWidth / 2 - 1, static_cast<int>(box.y)),
                         without.At(kWidth / 2 - 8, static_cast<int>(box.y))),
              3)
        << "no frame left behind";
}

// A billboard a centimetre wide, 6 m away, is under a pixel unless it keeps a least size.
TEST_F(SceneDrawingTest, BillboardKeepsItsLeastPixelSize) {
    engine::GameObject& dot = host.CreateObject("Dot");
    dot.transform().SetPosition(kAhead);
    dot.transform().SetLocalScale(engine::Vector3(0.01f));
    engine::SpriteRenderer& sprite = dot.AddComponent<engine::SpriteRenderer>("dot");
    sprite.color = kRed;
    sprite.billboard = true;
    Step();
    const render::Pixels tiny = Draw(host);
    EXPECT_FALSE(Reddish(tiny.At(kWidth / 2 + 2, kHeight / 2)))
        << Describe(tiny.At(kWidth / 2 + 2, kHeight / 2));
    sprite.minimumPixelSize = 10.0f;
    Step();
    const render::Pixels kept = Draw(host);
    EXPECT_TRUE(Reddish(kept.At(kWidth / 2 + 2, kHeight / 2)))
        << Describe(kept.At(kWidth / 2 + 2, kHeight / 2));
    EXPECT_FALSE(Reddish(kept.At(kWidth / 2 + 8, kHeight / 2))) << "no larger than asked";
}

}  // namespace
