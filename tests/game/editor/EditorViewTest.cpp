// The editor's view of the layout: a shape for each element, made once and reused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "game/editor/EditorBindings.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSetup.h"
#include "game/editor/EditorView.h"
#include "support/ShippedChecker.h"

namespace {

// Runs the real editor scene frame by frame on a hand-driven clock. Member order matters: the
// setup points into the checker's assets, and the host and input are built on the members above
// them, so they are destroyed first.
class EditorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        setup.assets = &checker.assets();
        std::vector<std::string> problems;
        // The optional is read without a test, so this fixture depends on the shipped panel
        // loading, which EditorLayoutTest asserts.
        setup.ui = *game::EditorBindings::Load(QUELLMOOR_SOURCE_ASSETS, problems);
        setup.layout = game::EditorDocument::NewLayout("View");
        game::EditorScene::Register(host, setup);
        ASSERT_TRUE(host.LoadSceneImmediately(std::string(game::EditorScene::kName)));
        Step();
    }
    // One frame of a sixtieth of a second. The view catches up with the document during a frame,
    // so a count read after an edit needs a Step in between.
    void Step() {
        clock.Advance(1.0 / 60.0);
        host.RunFrame();
    }
    game::EditorDocument& document() {
        return host.FindObjectOfType<game::EditorManager>()->document();
    }
    std::size_t Shown() { return host.FindObjectOfType<game::EditorView>()->shapesShown(); }

    testing_support::ShippedChecker checker;
    game::EditorSetup setup;
    engine::ManualClock clock;
    engine::SceneHost host{clock};
    engine::InputSystem input{host};
};

TEST_F(EditorViewTest, EachElementHasAShapeAndRedrawingReusesThem) {
    const std::size_t start = Shown();
    // 1 + 2 + 6 makes 9 shapes for a new layout.
    EXPECT_EQ(start, 1u + 2u + 6u) << "a storey, two archers, the two areas' frames";
    document().AddPlatform({20.0f, 5.0f});
    document().AddChest({22.0f, 1.0f});
    Step();
    EXPECT_EQ(Shown(), start + 5u) << "a deck, its block and archer, a balloon, a chest";
    // A running total of objects, taken while 14 shapes are shown, to compare with the total after
    // the undo and redo.
    const std::uint64_t made = host.objectsCreated();
    // Two edits take two undos: the deck, block, archer and balloon go together as one step.
    document().Undo();
    document().Undo();
    Step();
    EXPECT_EQ(Shown(), start);
    document().Redo();
    document().Redo();
    document().Select(game::EditorElement::Part(0));  // and its handle
    Step();
    EXPECT_EQ(Shown(), start + 6u);
    // Of the 15 shapes now shown, 14 must be the earlier ones taken up again.
    EXPECT_EQ(host.objectsCreated(), made + 1u) << "only the handle's shape is new";
    // Counts the renderers in the scene itself, so the view's own figure of 9 + 6 = 15 is
    // confirmed from outside.
    std::vector<engine::MeshRenderer*> drawn;
    host.FindObjectsOfType(drawn);
    EXPECT_EQ(drawn.size(), start + 6u) << "the shapes left over are switched off";
}

}  // namespace
