// The user's own levels folder in the data folder, and what is listed from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/AppPaths.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Checks the listing against real files in a scratch data folder: with no levels folder, with a
// mixed one, and with a plain file under that name. Asking must neither fail nor create the
// folder.
TEST(AppPathsTest, UserLevelsFolderIsInTheDataFolderAndNotMadeByAsking) {
    testing_support::TempFolder data;
    EXPECT_EQ(app::UserLevelsFolder(data.path()), data.path() / "levels");
    EXPECT_TRUE(app::ListUserLevels(data.path()).empty()) << "a missing folder lists nothing";
    EXPECT_FALSE(fs::exists(data.path() / "levels"));
}

TEST(AppPathsTest, ListsTheLayoutFilesSortedByName) {
    testing_support::TempFolder data;
    const fs::path levels = data.path() / "levels";
    // Also makes the levels folder itself, which the file streams below could not do.
    fs::create_directories(levels / "folder.json");  // a folder, whatever its name
    for (const char* name : {"b-keep.json", "A-tower.json", "notes.txt", "c.json.bak", "a.json"}) {
        std::ofstream(levels / name) << "{}";
    }
    // Vector equality checks the order as well: 'A' sorts before 'a', and 'a' before 'b'.
    const std::vector<fs::path> expected{levels / "A-tower.json", levels / "a.json",
                                         levels / "b-keep.json"};
    EXPECT_EQ(app::ListUserLevels(data.path()), expected);
}

TEST(AppPathsTest, ALevelsFileThatIsNoFolderListsNothing) {
    testing_support::TempFolder data;
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // listing looks.
    std::ofstream(data.path() / "levels") << "not a folder";
    EXPECT_TRUE(app::ListUserLevels(data.path()).empty());
}

}  // namespace
