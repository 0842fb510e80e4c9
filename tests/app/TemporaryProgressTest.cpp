// A run of one layout on a progress of its own: the settings come along, the progress does not,
// and the player's store is back, unchanged, when the run ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TemporaryProgress.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace {

TEST(TemporaryProgressTest, KeepsTheGivenKeysAndGivesThePlayersStoreBackUntouched) {
    testing_support::TempFolder folder;
    engine::PreferenceStore player(folder.path() / "prefs.sqlite3");
    player.SetInt("volume", 40);
    player.SetInt("levelCount", 12);
    engine::Prefs::Install(&player);
    {
        // The run lasts as long as this scope; leaving it destroys `progress`, which has to
        // install the player's store again.
        std::string error;
        // The second key is missing from the player's store: that is no error, and the key must
        // not turn up in the new store with some default.
        const auto progress = app::TemporaryProgress::Begin({"volume", "never stored"}, &error);
        ASSERT_NE(progress, nullptr) << error;
        ASSERT_EQ(engine::Prefs::Installed(), &progress->prefs());
        EXPECT_EQ(engine::Prefs::GetInt("volume"), 40) << "a kept key comes along";
        EXPECT_FALSE(engine::Prefs::HasKey("levelCount")) << "the progress starts fresh";
        EXPECT_FALSE(engine::Prefs::HasKey("never stored"));
        // One key that came along and one that did not are both written, to show that neither
        // reaches the player's store.
        engine::Prefs::SetInt("levelCount", 1);
        engine::Prefs::SetInt("volume", 90);
    }
    EXPECT_EQ(engine::Prefs::Installed(), &player);
    EXPECT_EQ(player.GetInt("levelCount"), 12);
    EXPECT_EQ(player.GetInt("volume"), 40) << "what the run changed stays with the run";
    // `player` is a local, so it is uninstalled before it goes out of scope and `Prefs` would be
    // left pointing at it.
    engine::Prefs::Install(nullptr);
}

TEST(TemporaryProgressTest, ItsScratchFolderGoesWithIt) {
    testing_support::TempFolder folder;
    engine::PreferenceStore player(folder.path() / "prefs.sqlite3");
    engine::Prefs::Install(&player);
    std::string error;
    auto progress = app::TemporaryProgress::Begin({}, &error);
    ASSERT_NE(progress, nullptr) << error;
    engine::Prefs::SetInt("coins", 5);  // the store's file is made by now
    // Copied out now, because `progress` is gone by the time the folder is looked for.
    const std::filesystem::path scratch = progress->folder();
    ASSERT_TRUE(std::filesystem::is_regular_file(scratch / "prefs.sqlite3"));
    EXPECT_NE(scratch, folder.path());
    // Ended by hand rather than by scope, while `player` still lives to be installed again.
    progress.reset();
    EXPECT_FALSE(std::filesystem::exists(scratch));
    engine::Prefs::Install(nullptr);
}

}  // namespace
