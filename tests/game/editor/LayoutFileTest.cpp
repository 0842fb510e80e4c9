// Where the editor saves and how: a file name from the layout's name, and a save that
// replaces the old file whole or leaves it as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/editor/LayoutFile.h"
#include "game/editor/TextWrap.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk, so the comparison is of exact bytes. A file
// that cannot be opened gives an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LayoutFileTest, TheFileNameIsTheLayoutsNameInLowerCaseWithDashes) {
    struct Case {
        const char* name;
        const char* file;
    };
    // A run of other characters becomes one dash, and none is left at either end: "  Storm --
    // Keep! " gives "storm-keep". Dots and slashes go the same way, so a name cannot lead out of
    // the folder. A name with nothing usable falls back to "level".
    for (const Case& c :
         {Case{"Two Keeps", "two-keeps.json"}, Case{"  Storm -- Keep! ", "storm-keep.json"},
          Case{"Level 10", "level-10.json"}, Case{"../../etc/passwd", "etc-passwd.json"},
          Case{"Über", "ber.json"}, Case{"", "level.json"}, Case{"!!!", "level.json"}}) {
        EXPECT_EQ(game::LayoutFile::FileNameFor(c.name), c.file) << '"' << c.name << '"';
    }
}

TEST(LayoutFileTest, ASaveMakesTheFolderReplacesTheFileWholeAndLeavesNoTemporary) {
    testing_support::TempFolder temp;
    const fs::path file = temp.path() / "levels" / "keep.json";
    std::string error;
    // The first save has to create the levels folder, the second has to replace a file that is
    // already there.
    ASSERT_TRUE(game::LayoutFile::WriteAtomically(file, "first\n", &error)) << error;
    ASSERT_TRUE(game::LayoutFile::WriteAtomically(file, "second\n", &error)) << error;
    EXPECT_EQ(Bytes(file), "second\n");
    // Counts the folder's entries: the saved file and nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
}

TEST(LayoutFileTest, AFailedSaveNamesTheFileAndLeavesWhatWasThere) {
    testing_support::TempFolder temp;
    // A folder where the file would go: the rename cannot replace it.
    const fs::path file = temp.path() / "keep.json";
    // The inner folder keeps the obstacle from being empty, and gives the test something to find
    // again after the failed save.
    fs::create_directories(file / "inside");
    std::string error;
    EXPECT_FALSE(game::LayoutFile::WriteAtomically(file, "layout\n", &error));
    // rfind from position 0 asks whether the text starts so; the reason after the colon comes from
    // the system and is left open.
    EXPECT_EQ(error.rfind("cannot save " + file.string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1)
        << "no temporary left";
}

TEST(TextWrapTest, LinesBreakAtSpacesWithinTheWidthAndKeepTheirOwnBreaks) {
    // "one two" takes 7 of 9 columns and " three" would make it 13, so the line ends there. "three
    // four" would be 10, one too many.
    EXPECT_EQ(game::WrapText("one two three four", 9), "one two\nthree\nfour");
    // A word longer than the width stays whole on a line of its own, here 14 characters against 5.
    EXPECT_EQ(game::WrapText("a\nlong-word-here b", 5), "a\nlong-word-here\nb");
    EXPECT_EQ(game::WrapText("", 5), "");
}

}  // namespace
