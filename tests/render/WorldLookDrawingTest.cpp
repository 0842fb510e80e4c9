// The world's look on small hand-built scenes, where a fault would pass unseen by the other
// drawing tests: the sun's shadow falls behind a box and reaches its foot, a face the sun lights
// carries no speckles of shadow, and the surface patterns break a face's flat colour while
// keeping its authored colour on average.
//
// Two far boxes stand where the castles do, 80 m apart, so the shadow map is fitted to a field
// as wide as the game's and its texels are as coarse as in play.

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/OffscreenDrawing.h"

namespace {

constexpr engine::Color kGrey{0.6f, 0.6f, 0.6f, 1.0f};
// The sun 40 degrees above the horizon, from behind the camera's left shoulder: shadows fall
// along (0.6, 0, 0.8).
const engine::Vector3 kSunDirection = glm::normalize(
    engine::Vector3(0.6f * std::cos(glm::radians(40.0f)), -std::sin(glm::radians(40.0f)),
                    0.8f * std::cos(glm::radians(40.0f))));

std::shared_ptr<engine::Material> Surface(const engine::Color& color,
                                          engine::SurfacePattern pattern) {
    auto material = std::make_shared<engine::Material>("Surface");
    material->SetColor(color);
    material->SetPattern(pattern);
    return material;
}

// Mean and spread of the brightness (sum of the three channels) over a square of pixels.
struct Brightness {
    double mean = 0.0;
    double deviation = 0.0;
};

Brightness BrightnessAround(const render::Pixels& frame, int cx, int cy, int half) {
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            const std::uint8_t* p = frame.At(x, y);
            const double value = p[0] + p[1] + p[2];
            sum += value;
            squares += value * value;
            ++count;
        }
    }
    const double mean = sum / count;
    return {mean, std::sqrt(std::max(squares / count - mean * mean, 0.0))};
}

class WorldLookDrawingTest : public render_testing::OffscreenDrawing {
protected:
    void SetUp() override {
        OffscreenDrawing::SetUp();
        engine::RenderSettings::sun().direction = kSunDirection;
        engine::RenderSettings::SetGround(Surface(kGrey, engine::SurfacePattern::Plain));
        engine::Horizon clear;
        clear.cloudCover = 0.0f;
        engine::RenderSettings::SetHorizon(clear);
        // Above and in front of the subject, looking down at 45 degrees along +z.
        engine::GameObject& eye = host.CreateObject("Main Camera");
        eye.tag = std::string(engine::Camera::kMainCameraTag);
        eye.transform().SetPosition({0.0f, 9.0f, -9.0f});
        eye.transform().SetRotation(engine::math::Euler(45.0f, 0.0f, 0.0f));
        camera = &eye.AddComponent<engine::Camera>();
        for (const float x : {-40.0f, 40.0f}) {
            AddBox({x, 3.0f, 0.0f}, engine::Vector3(6.0f), kGrey, engine::SurfacePattern::Plain);
        }
    }

    engine::GameObject& AddBox(const engine::Vector3& centre, const engine::Vector3& size,
                               const engine::Color& color, engine::SurfacePattern pattern) {
        engine::GameObject& box = host.CreateObject("Box");
        box.transform().SetPosition(centre);
        box.transform().SetLocalScale(size);
        box.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, Surface(color, pattern));
        return box;
    }

    // A frame shows the shadows its casters threw the frame before, so the still scene is
    // drawn twice and the second picture kept.
    render::Pixels Frame() {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
        Draw(host);
        return Draw(host);
    }

    // The pixel a world point is drawn at, x and y from the bottom left.
    std::optional<glm::ivec2> PixelOf(const engine::Vector3& point) const {
        const glm::vec4 clip =
            camera->projectionMatrix() * camera->worldToCameraMatrix() * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::ivec2 pixel(static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
                               static_cast<int>((ndc.y * 0.5f + 0.5f) * kHeight));
        if (clip.w <= 0.0f || pixel.x < 3 || pixel.y < 3 || pixel.x >= kWidth - 3 ||
            pixel.y >= kHeight - 3) {
            return std::nullopt;
        }
        return pixel;
    }

    Brightness At(const render::Pixels& frame, const engine::Vector3& point, int half) const {
        const std::optional<glm::ivec2> pixel = PixelOf(point);
        EXPECT_TRUE(pixel.has_value()) << "not in view";
        return pixel ? BrightnessAround(frame, pixel->x, pixel->y, half) : Brightness{};
    }

    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::RenderEnvironment environment;
    engine::Camera* camera = nullptr;
};

// A 2 m box standing on the ground at the origin: the sun throws its shadow 2.4 m along
// (0.6, 0, 0.8) from its foot.
TEST_F(WorldLookDrawingTest, ABoxShadowsTheGroundBehindItFromItsFootOnward) {
    const engine::Vector3 behind{1.5f, 0.0f, 0.7f};      // in the shadow, mid-way along
    const engine::Vector3 atTheFoot{1.25f, 0.0f, 0.2f};  // 0.25 m off the shaded face
    const engine::Vector3 sunSide{-2.2f, 0.0f, -0.6f};   // the same ground, lit
    const render::Pixels bare = Frame();
    AddBox({0.0f, 1.0f, 0.0f}, engine::Vector3(2.0f), kGrey, engine::SurfacePattern::Plain);
    const render::Pixels shaded = Frame();
    const Brightness lit = At(bare, behind, 1);
    EXPECT_NEAR(At(shaded, sunSide, 1).mean, lit.mean, 3.0) << "the sun side stays lit";
    EXPECT_LT(At(shaded, behind, 1).mean, lit.mean - 60.0) << "no shadow behind the box";
    EXPECT_LT(At(shaded, atTheFoot, 1).mean, At(bare, atTheFoot, 1).mean - 60.0)
        << "the shadow stands off the box's foot";
}

// The box's top and front, both at a slant to the sun, each lit evenly and as bright as the sun
// and the ambient light make it.
TEST_F(WorldLookDrawingTest, TheFacesTheSunLightsCarryNoSpecklesOfShadow) {
    AddBox({0.0f, 1.0f, 0.0f}, engine::Vector3(2.0f), kGrey, engine::SurfacePattern::Plain);
    const render::Pixels frame = Frame();
    const engine::DirectionalLight& sun = engine::RenderSettings::sun();
    const engine::Color ambient = engine::RenderSettings::ambientLight();
    struct Face {
        const char* name;
        engine::Vector3 centre;
        engine::Vector3 normal;
    };
    for (const Face& face : {Face{"top", {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
                             Face{"front", {0.0f, 1.0f, -1.0f}, {0.0f, 0.0f, -1.0f}}}) {
        const float diffuse = std::abs(glm::dot(face.normal, -sun.direction));
        double expected = 0.0;
        for (const float channel : {(ambient.r + sun.color.r * sun.intensity * diffuse),
                                    (ambient.g + sun.color.g * sun.intensity * diffuse),
                                    (ambient.b + sun.color.b * sun.intensity * diffuse)}) {
            expected += std::min(kGrey.r * channel, 1.0f) * 255.0;
        }
        const Brightness seen = At(frame, face.centre, 3);
        EXPECT_LT(seen.deviation, 2.0) << face.name << ": speckled";
        EXPECT_NEAR(seen.mean, expected, 6.0) << face.name;
    }
}

// Posts as thin as an archer's leg and as its body, 1.8 m high, darken the ground along the
// middle of their shadows as deeply as a wall does, from near the foot to near the head's
// shadow 2.1 m away, and not beside them.
class ThinCasterDrawingTest : public WorldLookDrawingTest,
                              public ::testing::WithParamInterface<float> {};

TEST_P(ThinCasterDrawingTest, ShadowsTheGroundAsDarklyAsAWall) {
    const float width = GetParam();
    const engine::Vector3 along{0.6f, 0.0f, 0.8f};
    const engine::Vector3 across{0.8f, 0.0f, -0.6f};
    const render::Pixels bare = Frame();
    AddBox({0.0f, 0.9f, 0.0f}, {width, 1.8f, width}, kGrey, engine::SurfacePattern::Plain);
    const render::Pixels shaded = Frame();
    for (const float metres : {0.5f, 1.0f, 1.5f}) {
        const engine::Vector3 inShadow = along * metres;
        const double lit = At(bare, inShadow, 0).mean;
        EXPECT_LT(At(shaded, inShadow, 0).mean, lit - 60.0) << metres << " m along: faint";
        const engine::Vector3 beside = inShadow + across * (width + 0.3f);
        EXPECT_NEAR(At(shaded, beside, 0).mean, At(bare, beside, 0).mean, 3.0)
            << metres << " m along: a shadow beside the post";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ThinCasterDrawingTest, ::testing::Values(0.12f, 0.3f),
                         [](const auto& info) {
                             return info.param < 0.2f ? std::string("Leg") : std::string("Body");
                         });

struct PatternCase {
    const char* name;
    engine::SurfacePattern pattern;
    double leastDeviation;  // of the brightness over a patch of the face
};

void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << c.name;
}

class SurfacePatternDrawingTest : public WorldLookDrawingTest,
                                  public ::testing::WithParamInterface<PatternCase> {};

// A 2 m face seen from 3 m: the pattern shows as blocks, planks or patches, yet the face's
// mean stays near its authored colour under the same light.
TEST_P(SurfacePatternDrawingTest, BreaksTheFlatColourAndKeepsItsMean) {
    camera->transform().SetPosition({0.0f, 1.0f, -4.0f});
    camera->transform().SetRotation(engine::math::Identity());
    engine::GameObject& plain =
        AddBox({0.0f, 1.0f, 0.0f}, engine::Vector3(2.0f), kGrey, engine::SurfacePattern::Plain);
    const Brightness flat = At(Frame(), {0.0f, 1.0f, -1.0f}, 12);
    plain.SetActive(false);
    AddBox({0.0f, 1.0f, 0.0f}, engine::Vector3(2.0f), kGrey, GetParam().pattern);
    const Brightness patterned = At(Frame(), {0.0f, 1.0f, -1.0f}, 12);
    EXPECT_LT(flat.deviation, 1.0);
    EXPECT_GT(patterned.deviation, GetParam().leastDeviation) << "one flat colour";
    EXPECT_NEAR(patterned.mean, flat.mean, 0.12 * flat.mean);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SurfacePatternDrawingTest,
                         ::testing::Values(PatternCase{"Stone", engine::SurfacePattern::Stone, 8.0},
                                           PatternCase{"Wood", engine::SurfacePattern::Wood, 8.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The meadow's patterns on the ground itself, which the backdrop draws rather than a mesh:
// spots a few metres apart across the ground in view differ, and on average keep the colour.
TEST_F(WorldLookDrawingTest, TheGroundsPatternsBreakItsFlatColour) {
    const auto spread = [&](const render::Pixels& frame) {
        double sum = 0.0;
        double squares = 0.0;
        int count = 0;
        for (float x = -12.0f; x <= 12.0f; x += 3.0f) {
            for (float z = 3.0f; z <= 15.0f; z += 3.0f) {
                const double mean = At(frame, {x, 0.0f, z}, 1).mean;
                sum += mean;
                squares += mean * mean;
                ++count;
            }
        }
        const double mean = sum / count;
        return Brightness{mean, std::sqrt(std::max(squares / count - mean * mean, 0.0))};
    };
    const Brightness flat = spread(Frame());
    EXPECT_LT(flat.deviation, 1.0);
    for (const engine::SurfacePattern pattern :
         {engine::SurfacePattern::Grass, engine::SurfacePattern::Ground}) {
        engine::RenderSettings::SetGround(Surface(kGrey, pattern));
        const Brightness meadow = spread(Frame());
        EXPECT_GT(meadow.deviation, 6.0) << static_cast<int>(pattern) << ": one flat colour";
        EXPECT_NEAR(meadow.mean, flat.mean, 0.2 * flat.mean) << static_cast<int>(pattern);
    }
}

}  // namespace

// A caster in the scene from the first frame lies in the kept map of resting casters; once it
// moves or goes, its old shadow must go with it and, when it moved, fall where it stands now.
enum class LeavesItsPlace { Moves, IsSwitchedOff, IsDestroyed };

void PrintTo(LeavesItsPlace way, std::ostream* out) {
    *out << (way == LeavesItsPlace::Moves           ? "Moves"
             : way == LeavesItsPlace::IsSwitchedOff ? "IsSwitchedOff"
                                                    : "IsDestroyed");
}

class RestingCasterDrawingTest : public WorldLookDrawingTest,
                                 public ::testing::WithParamInterface<LeavesItsPlace> {};

TEST_P(RestingCasterDrawingTest, TakesItsShadowAlongWhenItLeaves) {
    const engine::Vector3 behind{1.5f, 0.0f, 0.7f};     // in the shadow of a box at the origin
    const engine::Vector3 sunSide{-2.2f, 0.0f, -0.6f};  // the same ground, lit throughout
    const engine::Vector3 away{-6.0f, 1.0f, 0.0f};
    engine::GameObject& box =
        AddBox({0.0f, 1.0f, 0.0f}, engine::Vector3(2.0f), kGrey, engine::SurfacePattern::Plain);
    // Enough resting company (as a castle's blocks are) for the kept map to take them all in.
    for (int i = 0; i < 40; ++i) {
        AddBox({-30.0f + 1.5f * static_cast<float>(i), 0.25f, 25.0f}, engine::Vector3(0.5f), kGrey,
               engine::SurfacePattern::Plain);
    }
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    const render::Pixels resting = Frame();
    const double lit = At(resting, sunSide, 1).mean;
    ASSERT_LT(At(resting, behind, 1).mean, lit - 60.0) << "no shadow at rest";
    switch (GetParam()) {
        case LeavesItsPlace::Moves:
            box.transform().SetPosition(away);
            break;
        case LeavesItsPlace::IsSwitchedOff:
            box.SetActive(false);
            break;
        case LeavesItsPlace::IsDestroyed:
            host.Destroy(box);
            break;
    }
    const render::Pixels after = Frame();
    EXPECT_NEAR(At(after, behind, 1).mean, lit, 3.0) << "a stale shadow";
    if (GetParam() == LeavesItsPlace::Moves) {
        const engine::Vector3 behindNow = behind + engine::Vector3(away.x, 0.0f, 0.0f);
        EXPECT_LT(At(after, behindNow, 1).mean, lit - 60.0) << "no shadow where it stands now";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, RestingCasterDrawingTest,
                         ::testing::Values(LeavesItsPlace::Moves, LeavesItsPlace::IsSwitchedOff,
                                           LeavesItsPlace::IsDestroyed),
                         ::testing::PrintToStringParamName());

// Under a page that hides the world no frame is drawn, so the sun's map is not either: once
// the page goes, the first frame must not sample the map of the last frame drawn before it.
TEST_F(WorldLookDrawingTest, AMapDrawnBeforeAPageCastsNoShadowOnceThePageGoes) {
    const engine::Vector3 behind{1.5f, 0.0f, 0.7f};  // in the shadow of a box at the origin
    const engine::Vector3 sunSide{-2.2f, 0.0f, -0.6f};
    const engine::Vector3 away{-6.0f, 1.0f, 0.0f};
    engine::GameObject& box =
        AddBox({0.0f, 1.0f, 0.0f}, engine::Vector3(2.0f), kGrey, engine::SurfacePattern::Plain);
    const render::Pixels before = Frame();
    const double lit = At(before, sunSide, 1).mean;
    ASSERT_LT(At(before, behind, 1).mean, lit - 60.0) << "no shadow to begin with";
    engine::GameObject& canvas = host.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().referenceResolution = {kWidth, kHeight};
    engine::GameObject& page = canvas.CreateChild("Page");
    auto& rect = page.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    page.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.96f};
    const auto step = [&] {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
        return Draw(host);
    };
    step();
    box.transform().SetPosition(away);
    step();
    step();
    page.SetActive(false);
    const render::Pixels after = step();
    EXPECT_NEAR(At(after, behind, 1).mean, lit, 3.0) << "the shadow from before the page";
    const engine::Vector3 behindNow = behind + engine::Vector3(away.x, 0.0f, 0.0f);
    EXPECT_LT(At(after, behindNow, 1).mean, lit - 60.0) << "no shadow where the box stands now";
}
