// The game scene as the screenshot command builds it, drawn offscreen at 320 x 180: the sky
// the scene uses at the top, meshes over it, the HUD drawn and hidden views absent.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayButton.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/GameAssets.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "render/OffscreenDrawing.h"
#include "support/ColourVision.h"
#include "support/TempFolder.h"

namespace {

using render_testing::Describe;
using render_testing::Difference;
using render_testing::Near;

// Runs a whole game session on a preference store of its own and judges it by pixels. Most tests
// draw two frames that differ in one thing only, such as meshes, a view or an army switched off,
// and compare them at a point projected from the scene. Frame steps the session and then draws,
// while Draw alone shows the same moment again, so the second is used where nothing may move in
// between. SetUp leaves the session past the title; tests that need the match tap Play themselves
// and step until the level takes input.
class GameSceneDrawingTest : public render_testing::OffscreenDrawing {
protected:
    void SetUp() override {
        OffscreenDrawing::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before anything is built.
        if (IsSkipped()) {
            return;
        }
        // Installed before the assets and the session exist, so preferences they use through Prefs
        // land in the temporary folder.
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
        // The session goes first, while the assets it was built on and the installed store are
        // still there; the store is uninstalled before it is destroyed with the fixture.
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
        // The corner plus half the size: a rect from (100, 40) sized 60 x 20 gives (130, 50).
        return screen.min() + screen.size() * 0.5f;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // session goes before its assets and the store before the folder that holds its file.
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
    // Rows count from the bottom, as screen points do, so the two highest indices are the top of
    // the picture.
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
        // Switched on again before the loop below, which reads only the two frames already taken.
        mesh->SetEnabled(true);
    }
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (const engine::MeshRenderer* mesh : meshes) {
        const engine::Vector3 size = mesh->gameObject().transform().lossyScale();
        // The scale stands for the size in metres, and the smallest side decides: a wall scaled
        // (4, 3, 0.5) is skipped.
        if (std::min({size.x, size.y, size.z}) < 1.0f) {
            continue;
        }
        const engine::Vector3 centre = mesh->gameObject().transform().position();
        const engine::Vector3 at = camera->WorldToScreenPoint(centre);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Leaves out what lies at ground level, what is behind the camera (depth not above zero)
        // and what falls outside the frame, where there is no pixel to read.
        if (centre.y <= 0.05f || at.z <= 0.0f || x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
            continue;
        }
        EXPECT_GT(Difference(frame.At(x, y), bare.At(x, y)), 6)
            << mesh->gameObject().name << " at " << x << "," << y << Describe(frame.At(x, y));
        ++checked;
    }
    // Without a count the test would pass even if every mesh had been skipped.
    EXPECT_GE(checked, 2) << "parts of both castles are in view";
}

TEST_F(GameSceneDrawingTest, HiddenViewsAreAbsentUntilShown) {
    // As after Play: the upgrade panel no longer lies over the bars that come later.
    for (engine::UIView* view : All<engine::UIView>()) {
        view->SetVisibleImmediate(false);
    }
    // Gathered after hiding everything, so only views that really report themselves as not visible
    // are tried.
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
        // Stays null when the view has an image itself; then its own rect is probed and nothing
        // needs switching back.
        engine::GameObject* held = nullptr;
        if (view->GetComponent<engine::Image>() == nullptr) {
            for (engine::Transform* child : view->transform().children()) {
                if (child->gameObject().GetComponent<engine::Image>() != nullptr) {
                    held = &child->gameObject();
                    // Switched on before both frames, so the image is active in each and only the
                    // view's visibility can make the difference.
                    held->SetActive(true);
                    probe = held->GetComponent<engine::RectTransform>();
                    break;
                }
            }
        }
        const engine::Vector2 centre = CentreOf(*probe);
        const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
        // The hidden frame comes first; each frame also steps the session, so the change of
        // visibility has been processed when it is drawn.
        const render::Pixels without = Frame();
        view->SetVisibleImmediate(true);
        const render::Pixels with = Frame();
        // Hidden again, and the held image switched off below, so the next view is not covered by
        // this one.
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
        // The rect is clipped to the frame: one that starts at -5 is searched from 0. The row loop
        // also stops once ink is found, as the break leaves only the inner loop.
        for (int y = std::max(0, static_cast<int>(screen.y));
             y < std::min(kHeight, static_cast<int>(screen.y + screen.height)) && !inked; ++y) {
            for (int x = std::max(0, static_cast<int>(screen.x));
                 x < std::min(kWidth, static_cast<int>(screen.x + screen.width)); ++x) {
                // The wide tolerance accepts glyph pixels partly blended with what is behind them:
                // for white text, channels from 215 up count.
                if (Near(frame.At(x, y), text->color, 40)) {
                    inked = true;
                    break;
                }
            }
        }
        // A label without ink is accepted only when its inherited UI state says that it is not
        // drawn.
        EXPECT_TRUE(inked || !engine::InheritedUiState::Of(text->gameObject()).drawn)
            << text->gameObject().name << " \"" << text->PlainText() << "\"";
        drawn += inked ? 1 : 0;
    }
    EXPECT_GE(drawn, 1) << "the level title at least";
}

}  // namespace

namespace {

// A marker where the strongest shot at 45 degrees comes down, far past the enemy castle and
// off the main view: held at that aim, the inset draws it where its camera projects it.
TEST_F(GameSceneDrawingTest, TheInsetShowsWhereTheStrongestShotLands) {
    ASSERT_TRUE(app::TapButton(stepped->session(), app::kPlayButtonName));
    game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    // The wait is bounded at 900 steps, so a level that never takes input fails the assertion
    // below instead of hanging.
    for (int frame = 0; frame < 60 * 15 && !registry.levelManager->isPlayerInput; ++frame) {
        stepped->Step();
    }
    ASSERT_TRUE(registry.levelManager->isPlayerInput);
    stepped->Step(30);
    app::TapButton(stepped->session(), app::kHelpBackButtonName);  // the first run's help
    stepped->Step(30);
    const float maxForce = registry.trajectoryManager->maxForce;
    const engine::Camera& main = *registry.mainCamera;
    const float depth = main.nearClipPlane;
    // The world distance between two points 100 pixels apart on the near plane, divided by 100,
    // gives world units for one pixel.
    const float worldPerPixel = glm::length(main.ScreenToWorldPoint({100.0f, 90.0f, depth}) -
                                            main.ScreenToWorldPoint({200.0f, 90.0f, depth})) /
                                100.0f;
    // The force divided by the push value is the length of the drag in world units, then turned
    // into pixels: 2 units at 0.02 units a pixel would be 100 pixels.
    const float pixels = maxForce / registry.inputSystemManager->initialPushValue / worldPerPixel;
    const engine::Vector2 start{200.0f, 120.0f};
    // Equal parts left and down make a drag at 45 degrees, which aims up and to the right. A drag
    // of 100 pixels would end near (129.3, 49.3).
    const engine::Vector2 end = start - engine::Vector2(std::sqrt(0.5f)) * pixels;
    engine::InputSystem& input = stepped->session().input();
    input.PushPointerDown(start.x, start.y);
    stepped->Step();
    // The pointer travels in six equal parts with a step after each, so the game sees a drag and
    // not one jump; the last part lands exactly on the end. No release is pushed, so the shot
    // stays held.
    for (int i = 1; i <= 6; ++i) {
        const engine::Vector2 at = start + (end - start) * (static_cast<float>(i) / 6.0f);
        input.PushPointerMove(at.x, at.y);
        stepped->Step();
    }
    ASSERT_TRUE(registry.trajectoryManager->dotsParent->activeSelf()) << "the aim is held";

    const engine::Vector3 spawn =
        registry.playerCastleManager->playerTrajectorySpawnTransform->position();
    // The force is taken as the launch speed; at 45 degrees its upward and forward parts are
    // equal, so one number serves for both.
    const float speed = maxForce * std::sqrt(0.5f);
    const float g = glm::length(engine::Physics::gravity());
    // The positive root of spawn.y + speed * t - g * t * t / 2 = 0, the time until height zero.
    // With speed 10, g 10 and a spawn height of 2.2 it is (10 + 12) / 10 = 2.2 s, so the shot
    // lands 22 m on.
    const float flight = (speed + std::sqrt(speed * speed + 2.0f * g * spawn.y)) / g;
    const engine::Vector3 landing{spawn.x + speed * flight, 0.5f, 0.0f};
    engine::GameObject& marker = host().CreateObject("LandingMarker");
    marker.transform().SetPosition(landing);
    marker.transform().SetLocalScale(engine::Vector3(2.0f));
    auto magenta = std::make_shared<engine::Material>("Marker");
    magenta->SetColor({1.0f, 0.0f, 1.0f, 1.0f});
    marker.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, magenta);

    const render::Pixels frame = Frame();
    std::vector<engine::Camera*> cameras;
    host().FindObjectsOfType(cameras);
    const engine::Camera* inset = nullptr;
    for (engine::Camera* camera : cameras) {
        // Keeps the last camera found that is not the main one, or null when there is no other.
        inset = camera != &main ? camera : inset;
    }
    ASSERT_NE(inset, nullptr) << "the inset is on while the player aims";
    const engine::Vector3 at = inset->WorldToScreenPoint(landing);
    // Checked first, because a point outside the frame has no pixel to read.
    ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << at.x << "," << at.y;
    const std::uint8_t* pixel = frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
    // Compares channels with each other, not with pure magenta, so shading may darken the marker:
    // (120, 50, 110) passes, (120, 70, 110) does not.
    EXPECT_TRUE(pixel[0] > 2 * pixel[1] && pixel[2] > 2 * pixel[1]) << Describe(pixel);
}

}  // namespace

namespace {

// The widest bone of an archer: its body, where the army's cloth shows most.
engine::Vector3 BodyOf(const game::CharacterBehavior& archer) {
    const auto* body = archer.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    // The answer when no bone has a radius above zero: the archer's own position.
    engine::Vector3 at = archer.transform().position();
    float widest = 0.0f;
    for (const engine::SkinBone& bone : body->bones()) {
        // Empty bone references are passed over, and of equally wide bones the first is kept.
        if (bone.bone && bone.radius > widest) {
            widest = bone.radius;
            at = bone.bone->position();
        }
    }
    return at;
}

// The pixel around `at` (within 3 pixels) that differs most from the frame without archers.
engine::Color ArcherPixel(const render::Pixels& frame, const render::Pixels& bare,
                          engine::Vector3 at) {
    const int cx = static_cast<int>(at.x);
    const int cy = static_cast<int>(at.y);
    // Below any possible difference, so the first pixel is taken even when the two frames are
    // equal there.
    int most = -1;
    engine::Color colour{};
    // Searches a square of 7 x 7 pixels without checking the frame's edges, so the caller has to
    // pass a point far enough inside.
    for (int y = cy - 3; y <= cy + 3; ++y) {
        for (int x = cx - 3; x <= cx + 3; ++x) {
            const int difference = Difference(frame.At(x, y), bare.At(x, y));
            if (difference > most) {
                most = difference;
                const std::uint8_t* p = frame.At(x, y);
                colour = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
            }
        }
    }
    return colour;
}

// Each army drawn as it is on screen, the player's from the castle view before Play and the
// enemy's from the opening pan: their bodies stay apart for every common deficiency.
TEST_F(GameSceneDrawingTest, TheArmiesAreDrawnInColoursApartForEveryCommonDeficiency) {
    game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
    // Returns the colour of the army's first archer, so the army must not be empty. The whole army
    // is hidden for the second frame, or a comrade standing behind could lessen the difference.
    const auto drawArmy = [&](const std::vector<engine::Ref<game::CharacterBehavior>>& army) {
        const render::Pixels frame = Frame();
        for (const auto& archer : army) {
            archer->gameObject().SetActive(false);
        }
        // Drawn without a step, so the archers' absence is the only change from the frame before.
        const render::Pixels bare = Draw(host());
        for (const auto& archer : army) {
            archer->gameObject().SetActive(true);
        }
        const engine::Vector3 at = registry.mainCamera->WorldToScreenPoint(BodyOf(*army.front()));
        // Keeps the search square inside the frame: x below 316 reaches at most column 318 of 319,
        // and x above 3 reaches down to column 0.
        EXPECT_TRUE(at.x > 3 && at.x < kWidth - 4 && at.y > 3 && at.y < kHeight - 4);
        return ArcherPixel(frame, bare, at);
    };
    ASSERT_TRUE(app::TapButton(stepped->session(), app::kPlayButtonName));
    for (int frame = 0; frame < 60 * 10 && !registry.tutorialEnemyCamera->gameObject().activeSelf();
         ++frame) {
        stepped->Step();
    }
    ASSERT_TRUE(registry.tutorialEnemyCamera->gameObject().activeSelf()) << "the pan's enemy shot";
    stepped->Step(50);  // past the blend
    // The enemy is taken first, because the camera shows it during the pan, before the level takes
    // input.
    const engine::Color enemy = drawArmy(registry.enemyCastleManager->characterBehaviors);
    for (int frame = 0; frame < 60 * 10 && !registry.levelManager->isPlayerInput; ++frame) {
        stepped->Step();
    }
    stepped->Step(2);
    // A first run's help comes before the first aim and holds the level (and the camera's
    // blend) until it is closed.
    app::TapButton(stepped->session(), app::kHelpBackButtonName);
    stepped->Step(50);
    // Taken after the wait, when the main camera has had time to come back to the player's castle.
    const engine::Color player = drawArmy(registry.playerCastleManager->characterBehaviors);
    for (const auto vision :
         {testing_support::Vision::Normal, testing_support::Vision::Protanopia,
          testing_support::Vision::Deuteranopia, testing_support::Vision::Tritanopia}) {
        // Every kind of vision has to pass by itself, so a pair of colours told apart only by
        // normal sight fails.
        EXPECT_GT(testing_support::SeenDifference(vision, player, enemy), 20.0f)
            << testing_support::NameOf(vision) << ": player (" << player.r << ", " << player.g
            << ", " << player.b << "), enemy (" << enemy.r << ", " << enemy.g << ", " << enemy.b
            << ")";
    }
}

}  // namespace
