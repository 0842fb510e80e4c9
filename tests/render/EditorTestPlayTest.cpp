// Test-play from the editor in a window of its own: the layout played on a progress of its
// own, the player's store installed again unchanged afterwards, and the editor where it was.

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/EditCommand.h"
#include "app/EditorSession.h"
#include "app/EditorTestPlay.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorSetup.h"
#include "render/OffscreenDrawing.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

// Frames of 1/60 s; notes which store is installed and which levels are listed whenever the
// game's frame loop reads it.
class WatchingClock final : public engine::Clock {
public:
    // Keeps a reference, so each reading sees the level list as it is at that moment, not as it
    // was at construction.
    explicit WatchingClock(const game::GameAssets& assets) : assets_(assets) {}

    double Now() override {
        storesSeen.insert(engine::Prefs::Installed());
        levelsSeen.insert(assets_.layouts.size() == 1 ? assets_.layouts.front().name : "");
        // Time moves only when it is read, so the game's loop runs without waiting for real time.
        return now_ += 1.0 / 60.0;
    }
    std::set<engine::PreferenceStore*> storesSeen;
    std::set<std::string> levelsSeen;  // the only level's name; empty for a longer list

private:
    const game::GameAssets& assets_;
    double now_ = 0.0;
};

// Plays a layout in the fixture's hidden window with real SDL events for input, and compares the
// player's store, the level list and the editor's document before and after.
class EditorTestPlayTest : public render_testing::OffscreenDrawing {
protected:
    // Queues a key press the way SDL would deliver it; the game reads it from the queue once it
    // runs.
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void PushQuit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    testing_support::ShippedAssets shipped;
    testing_support::TempFolder data;
};

TEST_F(EditorTestPlayTest, PlaysOnAProgressOfItsOwnAndGivesThePlayerTheirsBack) {
    ASSERT_NE(shipped.assets, nullptr);
    engine::Log::SetStderrEnabled(false);
    std::map<std::string, int> progress;
    // Each key gets a different number, 11, 12 and so on, so values swapped between keys are
    // noticed as well as lost ones.
    int value = 11;
    for (const std::string& key : shipped.assets->ProgressKeys()) {
        shipped.store.SetInt(key, value);
        progress[key] = value++;
    }
    game::EditorSetup setup;
    std::string error;
    ASSERT_TRUE(app::OpenEditorSetup(*shipped.assets, QUELLMOOR_SOURCE_ASSETS, data.path(), "",
                                     setup, &error))
        << error;
    app::SteppedEditorSession editor(setup);
    editor.Step();
    auto* manager = editor.session().host().FindObjectOfType<game::EditorManager>();
    // A selection other than none gives the end of the test something to find unchanged.
    manager->document().Select(game::EditorElement::Slot(0, 1));
    // A copy, so the comparison at the end is against the layout as it was before the plays.
    const game::LevelLayout layout = manager->document().layout();

    const std::size_t levels = shipped.assets->layouts.size();
    WatchingClock clock(*shipped.assets);
    app::EditorTestPlay testPlay(*shipped.assets, *window_, *renderer_, clock);
    struct Case {
        const char* name;
        void (*push)();
        bool windowOpen;
    };
    for (const Case& c : {Case{"Esc", [] { PushKey(SDLK_ESCAPE); }, true},
                          Case{"window closed", PushQuit, false}}) {
        // Drops events left from the setup or the case before, which could end this play for the
        // wrong reason.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Pushed before the call because Run returns only when the play is over; the waiting event
        // is what ends it.
        c.push();
        // The result tells whether the window is still open: true after Esc, false after the
        // window is closed.
        EXPECT_EQ(testPlay.Run(layout), c.windowOpen) << c.name;
        EXPECT_EQ(engine::Prefs::Installed(), &shipped.store) << c.name;
        EXPECT_FALSE(clock.storesSeen.empty()) << c.name << ": the game ran";
        // The set holds every store installed at a clock reading, so a single frame on the
        // player's store is enough to fail.
        EXPECT_EQ(clock.storesSeen.count(&shipped.store), 0u)
            << c.name << ": the game ran on the player's store";
        // A longer list would have added an empty name, so equality with this one name covers
        // every reading.
        EXPECT_EQ(clock.levelsSeen, std::set<std::string>{layout.name})
            << c.name << ": the layout is the only level";
        EXPECT_EQ(shipped.assets->layouts.size(), levels) << c.name << ": the list is back";
        // Both sets gather across runs; without clearing, the second case would pass or fail on
        // what the first one saw.
        clock.storesSeen.clear();
        clock.levelsSeen.clear();
        for (const auto& [key, stored] : progress) {
            EXPECT_EQ(shipped.store.GetInt(key), stored) << c.name << ": " << key;
        }
    }
    // The editor is stepped once more after both plays, to show that it still runs with its
    // selection and layout kept.
    editor.Step();
    EXPECT_EQ(manager->document().selection(), game::EditorElement::Slot(0, 1));
    EXPECT_TRUE(manager->document().layout() == layout);
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
