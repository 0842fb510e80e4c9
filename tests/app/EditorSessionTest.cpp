// The level editor driven as an author drives it, through the input system: the panel's
// buttons tapped, elements dragged, keys pressed. A layout built so is saved, read back as
// `check` reads it and played to a result by the bot; a damaged file opens with its problems
// listed and stays as it was until the author saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/EditCommand.h"
#include "app/EditorSession.h"
#include "app/GameSession.h"
#include "app/PlayButton.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/editor/EditorGeometry.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorSetup.h"
#include "game/match/GameReferenceManager.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;
using game::EditorElement;

// Drives a real editor session frame by frame: the fixture turns points of the field into screen
// pixels, queues pointer and key events and steps the session so that they are delivered. Results
// are read from the document, from the labels on the panel and from the files on disk. Open has to
// run first, since the input and lookup helpers work on the session it creates. The longest test
// carries one layout through editing, saving, reading, reopening and a game played by the bot.
constexpr int kFramesToAResult = 60 * 60 * 8;

std::string ReadText(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk, which the checks that a file was left
    // unchanged depend on. A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // The editor opened as `quellmoor edit FILE` opens it, the data folder a scratch one.
    void Open(const std::string& file) {
        ASSERT_NE(shipped.assets, nullptr);
        std::string error;
        ASSERT_TRUE(app::OpenEditorSetup(*shipped.assets, QUELLMOOR_SOURCE_ASSETS, data.path(),
                                         file, setup, &error))
            << error;
        stepped = std::make_unique<app::SteppedEditorSession>(setup);
        ASSERT_TRUE(stepped->session().loaded());
        Step();
    }

    engine::InputSystem& input() { return stepped->session().input(); }
    game::EditorManager& editor() {
        // Looked up at each call and not kept, because a test may close the session and open
        // another.
        return *stepped->session().host().FindObjectOfType<game::EditorManager>();
    }
    void Step(int frames = 1) { stepped->Step(frames); }

    // A point of the plane z = `plane`: the field's own, or the one the slots or a part's
    // handle are drawn in.
    engine::Vector2 OnScreen(engine::Vector2 field, float plane = 0.0f) {
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({field, plane});
        return {screen.x, screen.y};
    }
    void TapButton(const std::string& name) {
        std::vector<engine::Button*> buttons;
        stepped->session().host().FindObjectsOfType(buttons);
        for (engine::Button* button : buttons) {
            if (button->gameObject().name == name) {
                const engine::Vector2 at = app::ScreenCentre(button->gameObject());
                // Press and release at the same pixel are queued together before a single step;
                // the first button found with the name takes the tap.
                input().PushPointerDown(at.x, at.y);
                input().PushPointerUp(at.x, at.y);
                Step();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name;
    }
    void TapField(engine::Vector2 field, float plane = 0.0f) {
        const engine::Vector2 at = OnScreen(field, plane);
        input().PushPointerDown(at.x, at.y);
        input().PushPointerUp(at.x, at.y);
        Step();
    }
    // Pressed at `from`, pulled to `to` over a few frames, let go there.
    void DragField(engine::Vector2 from, engine::Vector2 to, float plane = 0.0f) {
        constexpr int kFrames = 6;
        const engine::Vector2 start = OnScreen(from, plane);
        input().PushPointerDown(start.x, start.y);
        // The press gets a frame to itself, so the element is gripped before the pointer moves.
        Step();
        for (int i = 1; i <= kFrames; ++i) {
            // The cast keeps the fraction from being cut to zero: from x 33 to 34 the pointer
            // passes 33.5 at i = 3 and reaches 34 at i = 6.
            const engine::Vector2 at = OnScreen(from + (to - from) * (float(i) / kFrames), plane);
            input().PushPointerMove(at.x, at.y);
            Step();
        }
        const engine::Vector2 end = OnScreen(to, plane);
        input().PushPointerUp(end.x, end.y);
        Step();
    }
    void Press(Key key) {
        input().PushKeyDown(key);
        Step();
        input().PushKeyUp(key);
        Step();
    }
    void PressWith(Key held, Key key) {
        // The modifier goes down first and comes up last, so it is held for as long as the key is.
        input().PushKeyDown(held);
        input().PushKeyDown(key);
        Step();
        input().PushKeyUp(key);
        input().PushKeyUp(held);
        Step();
    }
    std::string Label(const std::string& element) {
        std::vector<engine::Text*> texts;
        stepped->session().host().FindObjectsOfType(texts);
        for (engine::Text* text : texts) {
            if (text->gameObject().name == element) {
                return text->text();
            }
        }
        // Recorded as a failure because some checks expect an empty label; without it a missing
        // text would pass for one with nothing to show.
        ADD_FAILURE() << "no text " << element;
        return "";
    }

    testing_support::ShippedAssets shipped;
    testing_support::TempFolder data;
    game::EditorSetup setup;
    // Declared last and so destroyed first, before the setup and the assets it was built from.
    std::unique_ptr<app::SteppedEditorSession> stepped;
};

// The new castle, built by hand, as the editor has it and as it must be saved.
void ExpectTheBuiltCastle(const game::LevelLayout& layout) {
    EXPECT_EQ(layout.name, "New Fort");
    ASSERT_EQ(layout.enemyCastle.parts.size(), 2u);
    const game::LayoutCastlePart& tower = layout.enemyCastle.parts[1];
    EXPECT_EQ(tower.type, "storey");
    // Positions are relative to the castle: the part's middle at field x 34 is stored as 6, so the
    // castle stands at x 28.
    EXPECT_EQ(tower.position, engine::Vector3(6.0f, 0.0f, 0.0f)) << "dragged from x 33 to 34";
    // The corner went from (35.5, 3) to (36, 4). The middle stays at x 34, so the half width grows
    // from 1.5 to 2 and the width from 3 to 4, while the height grows from 3 to 4.
    EXPECT_EQ(tower.size, engine::Vector3(4.0f, 4.0f, 2.0f)) << "its corner pulled";
    ASSERT_EQ(tower.slots.size(), 1u);
    // Stored relative to the part, so 4 is the part's new height, although the tap that placed the
    // slot was at field height 1.5.
    EXPECT_EQ(tower.slots[0].position, engine::Vector3(0.0f, 4.0f, 0.0f)) << "on the new top";
    EXPECT_EQ(tower.slots[0].archerModel, 0);
    ASSERT_EQ(layout.platforms.size(), 1u);
    EXPECT_EQ(layout.platforms[0].position, engine::Vector3(20.0f, 5.0f, 0.0f));
    EXPECT_EQ(layout.platforms[0].part.slots.at(0).archerModel, 1) << "its archer changed";
    ASSERT_EQ(layout.balloons.size(), 1u);
    ASSERT_EQ(layout.chests.size(), 1u);
    EXPECT_EQ(layout.chests[0].numberOfBombs, 1);
    EXPECT_EQ(layout.chests[0].numberOfHammer, 1);
}

TEST_F(EditorSessionTest, ALayoutBuiltByHandIsSavedPassesTheCheckReopensAndPlaysToAResult) {
    Open("");
    TapButton("StoreyButton");
    TapField({33.0f, 0.1f});
    TapButton("SlotButton");
    TapField({33.0f, 1.5f});
    DragField({33.0f, 1.0f}, {34.0f, 1.0f});
    // The corner handle belongs to the selected part, so the next drag works only if this one left
    // the new storey selected.
    ASSERT_EQ(editor().document().selection(), EditorElement::Part(1));
    DragField({35.5f, 3.0f}, {36.0f, 4.0f}, -1.0f);  // the selected part's corner
    TapButton("PlatformButton");
    TapField({20.0f, 5.0f});
    TapField({20.0f, 6.0f}, game::EditorGeometry::kMarkerZ);  // the archer on its block
    // The archer button acts on the selection, so the platform's slot has to be selected first;
    // the tower's archer keeps model 0.
    ASSERT_EQ(editor().document().selection(), EditorElement::PlatformSlot(0, 0));
    TapButton("ArcherButton");
    TapButton("ChestButton");
    TapField({22.0f, 0.0f});
    TapButton("MoreHammersButton");
    // A slip, undone and redone by keys.
    TapButton("MoreHammersButton");
    // With one hammer from the first tap, the count runs 2, 1, 2, 1 through the second tap, undo,
    // redo and undo, which leaves the 1 expected in the chest.
    PressWith(Key::Ctrl, Key::Z);
    PressWith(Key::Ctrl, Key::Y);
    PressWith(Key::Ctrl, Key::Z);
    TapButton("NameButton");
    for (int i = 0; i < 4; ++i) {
        Press(Key::Backspace);  // "New Level" -> "New L"
    }
    // The fifth one removes the L and leaves "New " with its space, so the letters below complete
    // "New Fort".
    Press(Key::Backspace);
    PressWith(Key::Shift, Key::F);
    for (Key key : {Key::O, Key::R, Key::T}) {
        Press(key);
    }
    Press(Key::Enter);
    ExpectTheBuiltCastle(editor().document().layout());
    // gtest evaluates the streamed message only when the check fails, and then there is a problem
    // for front() to return.
    ASSERT_FALSE(editor().document().HasProblems()) << editor().document().problems().front();

    PressWith(Key::Ctrl, Key::S);
    // The session was opened without a file, so the path comes from the layout's name: "New Fort"
    // becomes new-fort.json in the data folder's levels.
    const fs::path saved = data.path() / "levels" / "new-fort.json";
    ASSERT_TRUE(fs::exists(saved)) << editor().status();
    EXPECT_FALSE(fs::exists(data.path() / "levels" / ".new-fort.json.saving"));
    std::vector<std::string> problems;
    const std::optional<game::LevelLayout> read = shipped.assets->ReadLayoutFile(saved, problems);
    ASSERT_TRUE(read.has_value()) << problems.front();
    EXPECT_TRUE(*read == editor().document().layout());
    ExpectTheBuiltCastle(*read);

    // Opened again from its file, it is the same layout.
    stepped.reset();
    setup = game::EditorSetup{};
    Open(saved.string());
    EXPECT_TRUE(setup.openProblems.empty());
    EXPECT_TRUE(editor().document().layout() == *read);
    EXPECT_FALSE(editor().document().HasProblems());
    stepped.reset();

    // The bot plays it as the only level, to a result.
    engine::Random::InitState(3);
    // Set before the session is built from these assets. The random state and the bot both get a
    // fixed seed, so that the game can be repeated.
    shipped.assets->PlayOnlyLayout(*read);
    app::SteppedSession game(*shipped.assets);
    ASSERT_TRUE(game.session().loaded());
    app::AutoplayBot bot(game.session(), 1.0f, 3);
    bool result = false;
    int frame = 0;
    // At 60 frames a second the limit is 28,800 frames, or 480 seconds; a result ends the loop
    // sooner, and frame then holds the number of frames played.
    for (; frame < kFramesToAResult && !result; ++frame) {
        bot.BeforeFrame();
        game.Step();
        const auto* registry = game::GameReferenceManager::Instance.Get();
        result = registry != nullptr && ((registry->winView && registry->winView->isDrawn()) ||
                                         (registry->lostView && registry->lostView->isDrawn()));
    }
    EXPECT_TRUE(result) << "no result in " << kFramesToAResult / 60 << " s of play";
    EXPECT_GT(bot.shotsFired(), 0) << "decided by volleys, after " << frame << " frames";
}

TEST_F(EditorSessionTest, ADamagedFileOpensWithItsProblemsAndIsWrittenOnlyWhenSaved) {
    // Two Keeps moved back so that its last archer stands out of the player's reach.
    std::string text = ReadText(fs::path(QUELLMOOR_SOURCE_ASSETS) / "levels" / "05-two-keeps.json");
    const std::string castle = "\"position\": [\n      27,";
    ASSERT_NE(text.find(castle), std::string::npos);
    text.replace(text.find(castle), castle.size(), "\"position\": [\n      33.5,");
    const fs::path file = data.path() / "damaged.json";
    std::ofstream(file) << text;
    Open(file.string());
    ASSERT_EQ(setup.openProblems.size(), 1u);
    EXPECT_NE(setup.openProblems.front().find("damaged.json: field "
                                              "\"enemyCastle.parts[1].slots[1].position\": "
                                              "expected an archer within x 15 to 36"),
              std::string::npos)
        << setup.openProblems.front();
    const std::string listed = Label("ProblemsText");
    EXPECT_NE(listed.find("damaged.json as opened"), std::string::npos) << listed;
    EXPECT_NE(listed.find("expected an archer within x 15 to 36"), std::string::npos) << listed;
    ASSERT_EQ(editor().document().layout().enemyCastle.parts.size(), 2u) << "what it holds shows";
    EXPECT_EQ(editor().document().layout().enemyCastle.position.x, 33.5f);

    PressWith(Key::Ctrl, Key::S);
    EXPECT_EQ(ReadText(file), text) << "saving a layout with problems writes nothing";
    EXPECT_NE(editor().status().find("Not saved"), std::string::npos) << editor().status();

    // The far keep dragged back into reach, then saved.
    DragField({36.5f, 1.0f}, {34.5f, 1.0f});
    // The drag takes the far keep 2 to the left and its archers with it, since slots are stored
    // relative to their part; that alone has to clear the problem.
    ASSERT_FALSE(editor().document().HasProblems()) << editor().document().problems().front();
    EXPECT_EQ(ReadText(file), text) << "nothing written before the author saves";
    TapButton("SaveButton");
    std::vector<std::string> problems;
    EXPECT_TRUE(shipped.assets->ReadLayoutFile(file, problems).has_value()) << problems.front();
    EXPECT_TRUE(Label("ProblemsText").empty());
}

TEST_F(EditorSessionTest, CopyGivesTheLayoutsJsonAndABadPasteIsRefusedWithItsProblems) {
    Open("");
    PressWith(Key::Ctrl, Key::C);
    const std::optional<std::string> copied = engine::Clipboard::GetText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(*copied, editor().document().Json());
    const game::LevelLayout before = editor().document().layout();

    // Well-formed JSON with a readable name but an empty castle: the paste must be refused whole,
    // so the name stays as it was too.
    engine::Clipboard::SetText("{\"name\": \"Broken\", \"enemyCastle\": {}}");
    PressWith(Key::Ctrl, Key::V);
    EXPECT_TRUE(editor().document().layout() == before) << "refused";
    EXPECT_NE(Label("ProblemsText").find("pasted layout: field \"position\""), std::string::npos)
        << Label("ProblemsText");
    // Toggling the snap clears the list without touching the layout, so `before` still serves for
    // the undo at the end.
    TapButton("SnapButton");
    EXPECT_TRUE(Label("ProblemsText").empty()) << "listed until the author goes on";

    std::string other =
        ReadText(fs::path(QUELLMOOR_SOURCE_ASSETS) / "levels" / "13-balloon-fleet.json");
    engine::Clipboard::SetText(other);
    PressWith(Key::Ctrl, Key::V);
    EXPECT_EQ(editor().document().layout().name, "Balloon Fleet");
    EXPECT_EQ(editor().document().layout().platforms.size(), 3u);
    EXPECT_TRUE(Label("ProblemsText").empty());
    PressWith(Key::Ctrl, Key::Z);
    EXPECT_TRUE(editor().document().layout() == before) << "a paste is undone as one step";
}

TEST_F(EditorSessionTest, ClosingWithChangesNotSavedWarnsOnceThenCloses) {
    // The scratch folder is new, so no such file exists yet: a missing file has to open, and
    // counts as having nothing to save.
    Open((data.path() / "close.json").string());
    EXPECT_TRUE(editor().ConfirmClose()) << "nothing changed yet";
    Press(Key::G);
    TapField({28.75f, 3.8f}, game::EditorGeometry::kMarkerZ);
    Press(Key::Delete);
    // ConfirmClose changes state: a refusal is also the warning, and it lets the next call through
    // if nothing changes in between. The calls here depend on their order.
    EXPECT_FALSE(editor().ConfirmClose());
    Step();
    EXPECT_NE(Label("StatusText").find("close again"), std::string::npos) << Label("StatusText");
    EXPECT_TRUE(editor().ConfirmClose()) << "the second close closes";
    // The undo brings back the deleted archer, yet it counts as a new change and cancels the
    // earlier warning.
    PressWith(Key::Ctrl, Key::Z);
    EXPECT_FALSE(editor().ConfirmClose()) << "a change since the warning warns again";
    PressWith(Key::Ctrl, Key::S);
    EXPECT_TRUE(editor().ConfirmClose()) << "saved";
}

TEST_F(EditorSessionTest, GTogglesTheSnapAndDeleteRemovesTheSelection) {
    Open("");
    EXPECT_EQ(Label("SnapButtonLabel"), "Snap: on");
    Press(Key::G);
    EXPECT_EQ(Label("SnapButtonLabel"), "Snap: off");
    EXPECT_FALSE(editor().document().snap());
    TapField({28.75f, 3.8f}, game::EditorGeometry::kMarkerZ);
    // A new layout's first part has two archers; the tap has to pick the second, or Delete would
    // act on something else.
    ASSERT_EQ(editor().document().selection(), EditorElement::Slot(0, 1));
    Press(Key::Delete);
    EXPECT_EQ(editor().document().layout().enemyCastle.parts[0].slots.size(), 1u);
    Press(Key::F5);  // no window to play in here: it says so
    EXPECT_EQ(editor().status(), "Test-play needs a window");
}

}  // namespace
