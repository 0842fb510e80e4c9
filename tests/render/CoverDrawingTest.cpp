// A page that hides the world: the frame under it shows through as it was drawn, what changes
// under it stays hidden until the page fades, what lies on the page is drawn every frame, and
// an image that does not hide the whole world leaves it drawn.

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "render/OffscreenDrawing.h"

namespace {

using render_testing::Describe;
using render_testing::Difference;
using render_testing::Near;

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kPage{0.2f, 0.3f, 0.4f, 0.96f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The page's colour at `alpha` over a pixel of the world, in steps of 255.
int Blend(float page, float alpha, std::uint8_t world) {
    return static_cast<int>(page * alpha * 255.0f + (1.0f - alpha) * world + 0.5f);
}

class CoverDrawingTest : public render_testing::OffscreenDrawing {
protected:
    void SetUp() override {
        OffscreenDrawing::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::GameObject& eye = host.CreateObject("Main Camera");
        eye.tag = std::string(engine::Camera::kMainCameraTag);
        eye.transform().SetPosition({0.0f, 50.0f, 0.0f});
        eye.AddComponent<engine::Camera>();
        // A box filling the middle of the view, the sky above it.
        engine::GameObject& box = host.CreateObject("Box");
        box.transform().SetPosition({0.0f, 50.0f, 6.0f});
        box.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
        boxMaterial = std::make_shared<engine::Material>("Plain");
        boxMaterial->SetColor(kRed);
        box.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, boxMaterial);
        canvas = &host.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>().referenceResolution = {kWidth, kHeight};
    }

    // An image from (left, bottom) to (right, top) short of the screen's edges, in pixels.
    engine::Image& Page(const engine::Color& color, float left = 0.0f, float bottom = 0.0f,
                        float right = 0.0f, float top = 0.0f) {
        engine::GameObject& page = canvas->CreateChild("Page");
        auto& rect = page.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {left, bottom};
        rect.sizeDelta = {-left - right, -bottom - top};
        auto& image = page.AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    render::Pixels Frame() {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
        return Draw(host);
    }

    static const std::uint8_t* Middle(const render::Pixels& frame) {
        return frame.At(kWidth / 2, kHeight / 2);
    }
    static const std::uint8_t* Sky(const render::Pixels& frame) {
        return frame.At(kWidth / 2, kHeight - 4);
    }

    // Whether the pixel is the page at `alpha` over the world's pixel, within a step or two.
    static bool PageOver(const std::uint8_t* pixel, const std::uint8_t* world, float alpha) {
        return std::abs(pixel[0] - Blend(kPage.r, alpha, world[0])) <= 2 &&
               std::abs(pixel[1] - Blend(kPage.g, alpha, world[1])) <= 2 &&
               std::abs(pixel[2] - Blend(kPage.b, alpha, world[2])) <= 2;
    }

    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::RenderEnvironment environment;
    std::shared_ptr<engine::Material> boxMaterial;
    engine::GameObject* canvas = nullptr;
};

TEST_F(CoverDrawingTest, TheWorldShowsThroughAPageAsItWasDrawnTheRightWayUp) {
    const render::Pixels world = Frame();
    ASSERT_TRUE(Near(Middle(world), kRed, 20)) << Describe(Middle(world));
    ASSERT_GT(Difference(Sky(world), Middle(world)), 100) << Describe(Sky(world));
    Page(kPage);
    for (int frame = 0; frame < 3; ++frame) {
        const render::Pixels covered = Frame();
        EXPECT_TRUE(PageOver(Middle(covered), Middle(world), kPage.a))
            << frame << Describe(Middle(covered));
        EXPECT_TRUE(PageOver(Sky(covered), Sky(world), kPage.a)) << frame << Describe(Sky(covered));
    }
}

// The box turns from red to blue under the page: a world drawn again under it would show 4 %
// of the blue.
TEST_F(CoverDrawingTest, WhatChangesUnderAPageStaysHiddenUntilThePageFades) {
    engine::Image& page = Page(kPage);
    engine::Image& onThePage = Page(kWhite, 10.0f, 10.0f, kWidth - 30.0f, kHeight - 30.0f);
    const render::Pixels first = Frame();
    boxMaterial->SetColor(kBlue);
    onThePage.color = kRed;
    for (int frame = 0; frame < 3; ++frame) {
        const render::Pixels later = Frame();
        EXPECT_EQ(Difference(Middle(later), Middle(first)), 0) << frame << Describe(Middle(later));
        EXPECT_TRUE(Near(later.At(20, 20), kRed))
            << "what lies on the page is drawn anew " << Describe(later.At(20, 20));
    }
    page.color.a = 0.5f;
    const render::Pixels faded = Frame();
    page.color.a = kPage.a;
    const render::Pixels again = Frame();
    page.color.a = 0.0f;
    const render::Pixels blue = Frame();
    EXPECT_TRUE(PageOver(Middle(faded), Middle(blue), 0.5f)) << Describe(Middle(faded));
    EXPECT_TRUE(PageOver(Middle(again), Middle(blue), kPage.a)) << Describe(Middle(again));
}

struct NotACover {
    const char* name;
    float alpha;
    float right;  // pixels short of the screen's right edge
    const char* sprite;
};

void PrintTo(const NotACover& c, std::ostream* out) {
    *out << c.name;
}

class NotACoverTest : public CoverDrawingTest, public ::testing::WithParamInterface<NotACover> {};

TEST_P(NotACoverTest, LeavesTheWorldDrawnEveryFrame) {
    const NotACover& c = GetParam();
    engine::Image& image = Page(kPage, 0.0f, 0.0f, c.right);
    image.color.a = c.alpha;
    image.sprite = c.sprite;
    const render::Pixels first = Frame();
    boxMaterial->SetColor(kBlue);
    const render::Pixels later = Frame();
    // The box's change shows through, a step or more of blue for each 1 % that shows.
    EXPECT_GE(later.At(kWidth / 2, kHeight / 2)[2] - first.At(kWidth / 2, kHeight / 2)[2],
              static_cast<int>((1.0f - c.alpha) * 200.0f))
        << Describe(later.At(kWidth / 2, kHeight / 2));
}

INSTANTIATE_TEST_SUITE_P(Pages, NotACoverTest,
                         ::testing::Values(NotACover{"TooSeeThrough", 0.9f, 0.0f, ""},
                                           NotACover{"APixelShortOfTheEdge", 0.96f, 1.0f, ""},
                                           NotACover{"APicture", 0.96f, 0.0f, "a-picture"}),
                         [](const ::testing::TestParamInfo<NotACover>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
