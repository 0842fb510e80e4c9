// The game scene as the screenshot command builds it, drawn offscreen at 320 x 180: the sky
// the scene uses at the top, meshes over it, the HUD drawn and hidden views absent.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayButton.h"
#include "engine/camera/Camera.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/GameAssets.h"
#include "render/OffscreenDrawing.h"
#include "support/TempFolder.h"

namespace {

using render_testing::Describe;
using render_testing::Difference;
using render_testing::Near;

class GameSceneDrawingTest : public render_testing::OffscreenDrawing {
protected:
    void SetUp() override {
        OffscreenDrawing::SetUp();
        if (IsSkipped()) {
            return;
        }
        engine::Prefs::Install(&store);
        std::vector<std::string> problems;
        assets = game::GameAssets::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        ASSERT_NE(assets, nullptr) << (problems.empty() ? "" : problems.front());
        stepped = std::make_unique<app::SteppedSession>(*assets);
        ASSERT_TRUE(stepped->session().loaded());
        // Past the title, as a player goes: the HUD and the upgrade panel are under it.
        stepped->Step();
        ASSERT_TRUE(app::TapButton(stepped->session(), app::kTitleContinueButtonName));
        stepped->Step(30);
    }
    void TearDown() override {
        stepped.reset();
        engine::Prefs::Install(nullptr);
        OffscreenDrawing::TearDown();
    }

    engine::SceneHost& host() { return stepped->session().host(); }
    render::Pixels Frame() {
        stepped->Step();
        return Draw(host());
    }

    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        host().FindObjectsOfType(found);
        return found;
    }

    // The centre of a UI element in screen pixels.
    static engine::Vector2 CentreOf(const engine::RectTransform& rect) {
        const auto* canvas = rect.GetComponentInParent<engine::Canvas>();
        const engine::Rect screen = canvas->CanvasToScreen(rect.worldRect());
        return screen.min() + screen.size() * 0.5f;
    }

    testing_support::TempFolder folder;
    engine::PreferenceStore store{folder.path() / "prefs.sqlite3"};
    std::unique_ptr<game::GameAssets> assets;
    std::unique_ptr<app::SteppedSession> stepped;
};

TEST_F(GameSceneDrawingTest, TopRowsCarryTheSkyColourTheSceneUses) {
    const render::Pixels frame = Frame();
    const auto& sky = engine::RenderSettings::skybox();
    ASSERT_TRUE(sky);
    const engine::Color high = sky->GetColor(engine::RenderEnvironment::kSkyHigh);
    for (int y : {kHeight - 1, kHeight - 2}) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_TRUE(Near(frame.At(x, y), high)) << x << "," << y << Describe(frame.At(x, y));
        }
    }
}

// Big meshes only (every side at least a metre, as castle parts are): at 320 x 180 a bow
// string is thinner than a pixel.
TEST_F(GameSceneDrawingTest, EveryLargeMeshAboveTheGroundInViewCoversTheSky) {
    for (engine::Canvas* canvas : All<engine::Canvas>()) {
        canvas->SetEnabled(false);  // the panels lie over the castles
    }
    const render::Pixels frame = Frame();
    const std::vector<engine::MeshRenderer*> meshes = All<engine::MeshRenderer>();
    for (engine::MeshRenderer* mesh : meshes) {
        mesh->SetEnabled(false);
    }
    const render::Pixels bare = Draw(host());  // the same frame with sky and ground only
    for (engine::MeshRenderer* mesh : meshes) {
        mesh->SetEnabled(true);
    }
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (const engine::MeshRenderer* mesh : meshes) {
        const engine::Vector3 size = mesh->gameObject().transform().lossyScale();
        if (std::min({size.x, size.y, size.z}) < 1.0f) {
            continue;
        }
        const engine::Vector3 centre = mesh->gameObject().transform().position();
        const engine::Vector3 at = camera->WorldToScreenPoint(centre);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (centre.y <= 0.05f || at.z <= 0.0f || x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
            continue;
        }
        EXPECT_GT(Difference(frame.At(x, y), bare.At(x, y)), 6)
            << mesh->gameObject().name << " at " << x << "," << y << Describe(frame.At(x, y));
        ++checked;
    }
    EXPECT_GE(checked, 2) << "parts of both castles are in view";
}

TEST_F(GameSceneDrawingTest, HiddenViewsAreAbsentUntilShown) {
    // As after Play: the upgrade panel no longer lies over the bars that come later.
    for (engine::UIView* view : All<engine::UIView>()) {
        view->SetVisibleImmediate(false);
    }
    std::vector<engine::UIView*> hidden;
    for (engine::UIView* view : All<engine::UIView>()) {
        if (view->state() == engine::UIViewState::NotVisible) {
            hidden.push_back(view);
        }
    }
    ASSERT_FALSE(hidden.empty()) << "the result screens wait hidden";
    for (engine::UIView* view : hidden) {
        // A view without a backing of its own (the power-up bar) draws only what it holds: it
        // is looked at with its first image switched on, at that image's centre.
        const engine::RectTransform* probe = view->GetComponent<engine::RectTransform>();
        engine::GameObject* held = nullptr;
        if (view->GetComponent<engine::Image>() == nullptr) {
            for (engine::Transform* child : view->transform().children()) {
                if (child->gameObject().GetComponent<engine::Image>() != nullptr) {
                    held = &child->gameObject();
                    held->SetActive(true);
                    probe = held->GetComponent<engine::RectTransform>();
                    break;
                }
            }
        }
        const engine::Vector2 centre = CentreOf(*probe);
        const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
        const render::Pixels without = Frame();
        view->SetVisibleImmediate(true);
        const render::Pixels with = Frame();
        view->SetVisibleImmediate(false);
        if (held != nullptr) {
            held->SetActive(false);
        }
        EXPECT_GT(Difference(with.At(x, y), without.At(x, y)), 30)
            << view->gameObject().name << " is absent while hidden and drawn once shown";
    }
}

TEST_F(GameSceneDrawingTest, HudLabelsWithTextAreDrawn) {
    const render::Pixels frame = Frame();
    int drawn = 0;
    for (const engine::Text* text : All<engine::Text>()) {
        if (text->PlainText().empty()) {
            continue;
        }
        const auto* rect = text->GetComponent<engine::RectTransform>();
        const auto* canvas = rect->GetComponentInParent<engine::Canvas>();
        const engine::Rect screen = canvas->CanvasToScreen(rect->worldRect());
        bool inked = false;
        for (int y = std::max(0, static_cast<int>(screen.y));
             y < std::min(kHeight, static_cast<int>(screen.y + screen.height)) && !inked; ++y) {
            for (int x = std::max(0, static_cast<int>(screen.x));
                 x < std::min(kWidth, static_cast<int>(screen.x + screen.width)); ++x) {
                if (Near(frame.At(x, y), text->color, 40)) {
                    inked = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(inked || !engine::InheritedUiState::Of(text->gameObject()).drawn)
            << text->gameObject().name << " \"" << text->PlainText() << "\"";
        drawn += inked ? 1 : 0;
    }
    EXPECT_GE(drawn, 1) << "the level title at least";
}

}  // namespace
