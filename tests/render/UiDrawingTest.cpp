// The UI model drawn with ImGui: views, buttons, bars and rich text show as the model says.

#include <algorithm>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiNavigator.h"
#include "render/OffscreenDrawing.h"

namespace {

using render_testing::Describe;
using render_testing::Difference;
using render_testing::Near;

constexpr engine::Color kBlue{0.1f, 0.3f, 0.9f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct InkRows {
    int bottom = -1;  // lowest row (from the bottom) that differs from the background
    int top = -1;
};

class UiDrawingTest : public render_testing::OffscreenDrawing {
protected:
    void SetUp() override {
        OffscreenDrawing::SetUp();
        engine::GameObject& eye = host.CreateObject("Main Camera");
        eye.tag = std::string(engine::Camera::kMainCameraTag);
        eye.AddComponent<engine::Camera>();
        canvas = &host.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        // One canvas pixel per screen pixel, so rects below are screen rects.
        canvas->AddComponent<engine::Canvas>().referenceResolution = {kWidth, kHeight};
    }

    // An element at (x, y) from the bottom left, in pixels.
    engine::GameObject& Element(engine::GameObject& parent, float x, float y, float width,
                                float height) {
        engine::GameObject& object = parent.CreateChild("Element");
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f});
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return object;
    }

    engine::Text& Label(float x, const std::string& text) {
        auto& label = Element(*canvas, x, 40.0f, 100.0f, 100.0f).AddComponent<engine::Text>();
        label.fontSize = 60;
        label.alignment = engine::TextAlignment::MiddleCenter;
        label.color = kWhite;
        label.SetText(text);
        return label;
    }

    render::Pixels Frame() {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
        return Draw(host);
    }

    static InkRows Ink(const render::Pixels& frame, const render::Pixels& background, int x0,
                       int x1) {
        InkRows rows;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (Difference(frame.At(x, y), background.At(x, y)) > 120) {
                    rows.bottom = rows.bottom < 0 ? y : rows.bottom;
                    rows.top = y;
                    break;
                }
            }
        }
        return rows;
    }

    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::GameObject* canvas = nullptr;
};

TEST_F(UiDrawingTest, HiddenViewDrawsNothingAndAShownViewItsImage) {
    const render::Pixels empty = Frame();
    engine::GameObject& panel = Element(*canvas, 100.0f, 50.0f, 120.0f, 80.0f);
    panel.AddComponent<engine::Image>().color = kBlue;
    auto& view = panel.AddComponent<engine::UIView>();
    view.SetVisibleImmediate(false);
    const render::Pixels hidden = Frame();
    EXPECT_LE(Difference(hidden.At(160, 90), empty.At(160, 90)), 3) << Describe(hidden.At(160, 90));
    view.SetVisibleImmediate(true);
    const render::Pixels shown = Frame();
    EXPECT_TRUE(Near(shown.At(160, 90), kBlue)) << Describe(shown.At(160, 90));
    EXPECT_LE(Difference(shown.At(90, 90), empty.At(90, 90)), 3) << "outside the rect";
}

TEST_F(UiDrawingTest, ViewFadesThroughItsAlpha) {
    const render::Pixels empty = Frame();
    engine::GameObject& panel = Element(*canvas, 100.0f, 50.0f, 120.0f, 80.0f);
    panel.AddComponent<engine::Image>().color = kBlue;
    auto& view = panel.AddComponent<engine::UIView>();
    view.SetVisibleImmediate(false);
    view.showDuration = 1.0f;
    Frame();
    view.Show();
    for (int i = 0; i < 30; ++i) {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
    }
    const render::Pixels halfway = Frame();
    const std::uint8_t* pixel = halfway.At(160, 90);
    EXPECT_GT(Difference(pixel, empty.At(160, 90)), 20) << Describe(pixel);
    EXPECT_FALSE(Near(pixel, kBlue, 10)) << "still fading in: " << Describe(pixel);
}

TEST_F(UiDrawingTest, ButtonThatCannotBePressedIsGreyedOut) {
    engine::GameObject& object = Element(*canvas, 100.0f, 50.0f, 120.0f, 80.0f);
    object.AddComponent<engine::Image>().color = kBlue;
    auto& button = object.AddComponent<engine::Button>();
    const render::Pixels usable = Frame();
    EXPECT_TRUE(Near(usable.At(160, 90), kBlue)) << Describe(usable.At(160, 90));
    button.interactable = false;
    const render::Pixels greyed = Frame();
    const std::uint8_t* pixel = greyed.At(160, 90);
    EXPECT_GT(Difference(pixel, usable.At(160, 90)), 60) << Describe(pixel);
    EXPECT_LT(pixel[2] - pixel[0], usable.At(160, 90)[2] - usable.At(160, 90)[0])
        << "less saturated: " << Describe(pixel);
}

// The icons the UI names are drawn shapes, not the blank squares a plain image would be;
// the "-off" look of an icon is grey, and a sprite no icon has stays a plain rect.
TEST_F(UiDrawingTest, NamedIconsAreDrawnShapesAndTheirOffLookIsGrey) {
    const render::Pixels empty = Frame();
    const char* sprites[] = {"coin", "upgrade-castle", "upgrade-castle-off", "no-such-icon"};
    for (std::size_t i = 0; i < std::size(sprites); ++i) {
        auto& icon = Element(*canvas, 10.0f + 76.0f * static_cast<float>(i), 50.0f, 70.0f, 70.0f)
                         .AddComponent<engine::Image>();
        icon.sprite = sprites[i];
    }
    const render::Pixels frame = Frame();
    const auto corner = [&](int i) { return frame.At(12 + 76 * i, 52); };
    const auto inside = [&](int i) { return frame.At(45 + 76 * i, 85); };
    EXPECT_LE(Difference(corner(0), empty.At(12, 52)), 3) << "round: " << Describe(corner(0));
    EXPECT_GT(inside(0)[0], inside(0)[2] + 80) << "gold: " << Describe(inside(0));
    EXPECT_LE(Difference(corner(1), empty.At(88, 52)), 3)
        << "beside the wall: " << Describe(corner(1));
    EXPECT_GT(Difference(inside(1), empty.At(121, 85)), 60) << Describe(inside(1));
    const std::uint8_t* greyed = inside(2);
    EXPECT_LE(
        std::max({greyed[0], greyed[1], greyed[2]}) - std::min({greyed[0], greyed[1], greyed[2]}),
        3)
        << Describe(greyed);
    EXPECT_GT(Difference(greyed, inside(1)), 10) << "the off look differs";
    EXPECT_TRUE(Near(corner(3), kWhite)) << "a plain rect: " << Describe(corner(3));
}

// The aiming preview lies over the HUD: a sprite marked to lie over the UI shows through an
// opaque panel in front of it, and one that is not stays under the panel. Its dots used to
// vanish under the shot panel and the power-up bar.
TEST_F(UiDrawingTest, ASpriteOverTheUiShowsThroughAPanelAndAPlainOneDoesNot) {
    constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    Element(*canvas, 100.0f, 40.0f, 120.0f, 100.0f).AddComponent<engine::Image>().color = kBlue;
    engine::GameObject& dot = host.CreateObject("dot");
    dot.transform().SetPosition({0.0f, 0.0f, 6.0f});
    dot.transform().SetLocalScale(engine::Vector3(1.5f));
    auto& sprite = dot.AddComponent<engine::SpriteRenderer>("dot");
    sprite.color = kRed;
    sprite.billboard = true;
    const render::Pixels under = Frame();
    EXPECT_TRUE(Near(under.At(160, 90), kBlue))
        << "under the panel: " << Describe(under.At(160, 90));
    sprite.overUi = true;
    const render::Pixels over = Frame();
    EXPECT_TRUE(Near(over.At(160, 90), kRed, 8))
        << "over the panel: " << Describe(over.At(160, 90));
    EXPECT_TRUE(Near(over.At(105, 45), kBlue))
        << "the panel around it: " << Describe(over.At(105, 45));
}

// A label with an outline reads on a background as light as itself: dark ink rims its
// glyphs, which a plain label (only a faint drop shadow) lacks.
TEST_F(UiDrawingTest, AnOutlinedLabelHasADarkRimOnALightBackground) {
    Element(*canvas, 0.0f, 0.0f, 320.0f, 180.0f).AddComponent<engine::Image>().color = kWhite;
    Label(20.0f, "+5");
    engine::Text& outlined = Label(180.0f, "+5");
    outlined.outlineWidth = 3.0f;
    const render::Pixels frame = Frame();
    const auto darkPixels = [&frame](int x0, int x1) {
        int dark = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = frame.At(x, y);
                dark += p[0] + p[1] + p[2] < 150 ? 1 : 0;
            }
        }
        return dark;
    };
    EXPECT_GT(darkPixels(180, 300), 200) << "the rim";
    EXPECT_GT(darkPixels(180, 300), 4 * darkPixels(20, 140) + 50) << "far more than a shadow";
}

TEST_F(UiDrawingTest, BarIsFilledFromTheLeftByItsAmount) {
    engine::GameObject& object = Element(*canvas, 40.0f, 80.0f, 200.0f, 20.0f);
    auto& bar = object.AddComponent<engine::Image>();
    bar.color = kBlue;
    bar.fillMethod = engine::ImageFillMethod::Horizontal;
    bar.SetFillAmount(0.25f);
    const render::Pixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(40 + 30, 90), kBlue)) << Describe(frame.At(70, 90));
    EXPECT_FALSE(Near(frame.At(40 + 150, 90), kBlue, 40)) << Describe(frame.At(190, 90));
}

TEST_F(UiDrawingTest, SuperscriptIsDrawnSmallerAndRaised) {
    const render::Pixels background = Frame();
    Label(20.0f, "o");
    Label(180.0f, "<sup>o</sup>");
    const render::Pixels frame = Frame();
    const InkRows plain = Ink(frame, background, 20, 120);
    const InkRows raised = Ink(frame, background, 180, 280);
    ASSERT_GE(plain.bottom, 0) << "the plain o is drawn";
    ASSERT_GE(raised.bottom, 0) << "the raised o is drawn";
    EXPECT_LT(raised.top - raised.bottom, plain.top - plain.bottom) << "smaller";
    EXPECT_GT(raised.bottom, plain.bottom + 5) << "raised";
    EXPECT_GE(raised.top, plain.top) << "its top not below the plain letter's";
}

// Labels are drawn with the font atlas and panels without it, each kind in as few draws as
// the painting order allows; a label must still lie over its own panel.
TEST_F(UiDrawingTest, LabelsLieOverTheirPanels) {
    engine::GameObject& left = Element(*canvas, 20.0f, 40.0f, 120.0f, 100.0f);
    engine::GameObject& right = Element(*canvas, 180.0f, 40.0f, 120.0f, 100.0f);
    for (engine::GameObject* panel : {&left, &right}) {
        panel->AddComponent<engine::Image>().color = kBlue;
    }
    const render::Pixels panels = Frame();
    for (engine::GameObject* panel : {&left, &right}) {
        auto& label = Element(*panel, 0.0f, 0.0f, 120.0f, 100.0f).AddComponent<engine::Text>();
        label.fontSize = 60;
        label.alignment = engine::TextAlignment::MiddleCenter;
        label.color = kWhite;
        label.SetText("O");
    }
    const render::Pixels labelled = Frame();
    EXPECT_GE(Ink(labelled, panels, 20, 140).bottom, 0) << "the left label shows";
    EXPECT_GE(Ink(labelled, panels, 180, 300).bottom, 0) << "the right label shows";
    // Glyphs, not the boxes they are cut from: the panel shows inside each O.
    EXPECT_TRUE(Near(labelled.At(80, 90), kBlue, 12)) << Describe(labelled.At(80, 90));
    EXPECT_TRUE(Near(labelled.At(240, 90), kBlue, 12)) << Describe(labelled.At(240, 90));
}

TEST_F(UiDrawingTest, APanelDrawnLaterCoversAnEarlierLabel) {
    // A panel apart first, so that panels are the kind drawn first.
    Element(*canvas, 290.0f, 160.0f, 20.0f, 20.0f).AddComponent<engine::Image>().color = kBlue;
    const render::Pixels empty = Frame();
    Label(110.0f, "H");
    const render::Pixels labelled = Frame();
    ASSERT_GE(Ink(labelled, empty, 110, 210).bottom, 0) << "the label shows uncovered";
    engine::GameObject& cover = Element(*canvas, 100.0f, 30.0f, 120.0f, 120.0f);
    cover.AddComponent<engine::Image>().color = kBlue;
    const render::Pixels covered = Frame();
    for (int y = 40; y < 140; y += 4) {
        for (int x = 110; x < 210; x += 4) {
            ASSERT_TRUE(Near(covered.At(x, y), kBlue))
                << x << "," << y << Describe(covered.At(x, y));
        }
    }
}

// The button the menu keys would press has a bright ring just outside its edge.
TEST_F(UiDrawingTest, TheHighlightedButtonHasARingAroundIt) {
    engine::InputSystem input(host);
    engine::UiInput ui(host, input);
    engine::UiNavigator navigator(host, input);
    engine::GameObject& object = Element(*canvas, 100.0f, 50.0f, 120.0f, 80.0f);
    object.AddComponent<engine::Image>().color = kBlue;
    auto& button = object.AddComponent<engine::Button>();
    button.navigable = false;
    const render::Pixels plain = Frame();
    button.navigable = true;
    const render::Pixels ringed = Frame();
    ASSERT_TRUE(button.highlighted());
    const engine::Color ring{1.0f, 0.86f, 0.25f, 1.0f};
    for (const auto& [x, y] : {std::pair{95, 90}, std::pair{225, 90}, std::pair{160, 135}}) {
        EXPECT_TRUE(Near(ringed.At(x, y), ring, 12))
            << x << "," << y << " " << Describe(ringed.At(x, y));
        EXPECT_GT(Difference(ringed.At(x, y), plain.At(x, y)), 100);
    }
    EXPECT_TRUE(Near(ringed.At(160, 90), kBlue)) << "the face is as it was";
}

// A button's lip is its face moved down and darkened: a strip of it shows below the face.
TEST_F(UiDrawingTest, ButtonLipShowsBelowItsFace) {
    engine::GameObject& object = Element(*canvas, 100.0f, 50.0f, 120.0f, 80.0f);
    object.AddComponent<engine::Image>().color = kBlue;
    object.AddComponent<engine::Button>();
    const render::Pixels frame = Frame();
    const engine::Color lip{kBlue.r * 0.6f, kBlue.g * 0.6f, kBlue.b * 0.6f, 1.0f};
    EXPECT_TRUE(Near(frame.At(160, 48), lip, 3)) << Describe(frame.At(160, 48));
    EXPECT_TRUE(Near(frame.At(160, 53), kBlue)) << Describe(frame.At(160, 53));
}

// Through a see-through face the whole lip shows, darkening the middle of the button.
TEST_F(UiDrawingTest, SeeThroughButtonShowsItsLipThroughTheFace) {
    const engine::Color glass{kBlue.r, kBlue.g, kBlue.b, 0.5f};
    engine::GameObject& plain = Element(*canvas, 20.0f, 50.0f, 120.0f, 80.0f);
    plain.AddComponent<engine::Image>().color = glass;
    engine::GameObject& button = Element(*canvas, 180.0f, 50.0f, 120.0f, 80.0f);
    button.AddComponent<engine::Image>().color = glass;
    button.AddComponent<engine::Button>();
    const render::Pixels frame = Frame();
    EXPECT_GT(Difference(frame.At(80, 90), frame.At(240, 90)), 30)
        << Describe(frame.At(80, 90)) << " against " << Describe(frame.At(240, 90));
}

// What the window must tell the player lies over the whole UI, on a band along the top.
TEST_F(UiDrawingTest, NoticeLiesOverTheUiOnABandAlongTheTop) {
    Element(*canvas, 0.0f, 0.0f, kWidth, kHeight).AddComponent<engine::Image>().color = kBlue;
    const render::Pixels plain = Frame();
    renderer_->Draw(host, kWidth, kHeight, 1.0f / 60.0f, "Progress is not being saved");
    const render::Pixels noticed = render::ReadFrame(kWidth, kHeight);

    const std::uint8_t* band = noticed.At(kWidth - 3, kHeight - 3);  // right of the text
    EXPECT_TRUE(Near(plain.At(kWidth - 3, kHeight - 3), kBlue));
    EXPECT_GT(band[0], 120) << Describe(band);
    EXPECT_LT(band[2], 60) << Describe(band);
    EXPECT_TRUE(Near(noticed.At(160, 40), kBlue))
        << "below the band: " << Describe(noticed.At(160, 40));
    int white = 0;
    for (int y = kHeight - 30; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* pixel = noticed.At(x, y);
            white += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40) << "the text is written on the band";
}

}  // namespace
