// The editing model: each change checked as `check` checks a file, problems on the element
// they name, the history, the snap, and the fields of platforms, balloons, chests and slots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/editor/EditorDocument.h"
#include "game/editor/EditorGeometry.h"
#include "support/ShippedChecker.h"

namespace {

using game::EditorDocument;
using game::EditorElement;
using game::EditorGeometry;
using game::LevelLayout;

// GoogleTest constructs a new fixture for each test, so no test sees another's layout, history or
// selection. The exact numbers below rest on the layout NewLayout returns: an enemy castle at x 28
// with one part, 3 wide and 3 high, and two slots on top of it.
class EditorDocumentTest : public ::testing::Test {
protected:
    // Hands the document the same check function and archer model count that the tests read back
    // through the fixture, so both sides judge a layout by the same rules.
    EditorDocument NewDocument() {
        return EditorDocument(EditorDocument::NewLayout("Test Keep"), checker.Checker(),
                              checker.archerModels());
    }

    testing_support::ShippedChecker checker;
};

// Matches a part of a line, so an expectation need not spell out the file name and field path
// around the words. An empty list gives false.
bool Contains(const std::vector<std::string>& lines, const std::string& words) {
    for (const std::string& line : lines) {
        if (line.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(EditorDocumentTest, ANewLayoutPassesTheCheck) {
    EditorDocument document = NewDocument();
    // The streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one line. On success it is skipped, so an empty list does no harm.
    EXPECT_FALSE(document.HasProblems()) << document.problems().front();
    std::vector<std::string> problems;
    // Round trip: the document's JSON must pass the check and read back as an equal layout, so a
    // field lost in writing or reading shows up here.
    const std::optional<LevelLayout> read = checker.Checker()(document.Json(), problems);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == document.layout());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.changed());
}

TEST_F(EditorDocumentTest, AnArcherMovedOutOfReachIsMarkedOnItsSlotInCheckWordsUntilUndone) {
    EditorDocument document = NewDocument();
    const EditorElement slot = EditorElement::Slot(0, 1);
    // The reach is measured in field coordinates: x 45 lies beyond 36, although its offset from
    // the castle at x 28 is only 17, which would fall inside 15 to 36.
    document.MoveTo(slot, {45.0f, 3.0f});
    ASSERT_TRUE(document.HasProblems());
    // Kept as a copy, so it can still be compared after the undo and redo below have changed the
    // document's problems.
    const std::vector<std::string> onSlot = document.ProblemsOf(slot);
    ASSERT_EQ(onSlot.size(), 1u);
    EXPECT_NE(onSlot[0].find("field \"enemyCastle.parts[0].slots[1].position\": expected an "
                             "archer within x 15 to 36"),
              std::string::npos)
        << onSlot[0];
    EXPECT_EQ(document.ProblemsOf(EditorElement::Part(0)), onSlot) << "a part shows its slots'";
    EXPECT_TRUE(document.ProblemsOf(EditorElement::Slot(0, 0)).empty());
    // The problems must follow the layout through the history: undo clears them and redo brings
    // back the same lines.
    document.Undo();
    EXPECT_FALSE(document.HasProblems());
    document.Redo();
    EXPECT_EQ(document.ProblemsOf(slot), onSlot);
}

TEST_F(EditorDocumentTest, ProblemsOfTheWholeLayoutBelongToNoElement) {
    EditorDocument document = NewDocument();
    // Through every model to none.
    for (int i = 0; i < checker.archerModels(); ++i) {
        document.CycleArcher(EditorElement::Slot(0, 0));
        document.CycleArcher(EditorElement::Slot(0, 1));
    }
    ASSERT_FALSE(document.layout().enemyCastle.parts[0].slots[0].archerModel.has_value());
    ASSERT_FALSE(document.layout().enemyCastle.parts[0].slots[1].archerModel.has_value());
    ASSERT_TRUE(Contains(document.problems(), "at least one slot with an archer"));
    // A layout without an archer breaks a rule that no single slot is to blame for, so each line
    // must map to the empty element.
    for (const std::string& line : document.problems()) {
        EXPECT_TRUE(EditorDocument::ElementOfProblem(line).empty()) << line;
    }
}

TEST_F(EditorDocumentTest, TheArcherOfASlotCyclesThroughEveryModelAndNone) {
    EditorDocument document = NewDocument();
    const EditorElement slot = EditorElement::Slot(0, 0);
    std::vector<std::optional<int>> seen;
    // Each pass records the model before stepping, giving two entries more than there are models.
    // With 3 models that is 0, 1, 2, none, 0, so the last entry proves the wrap from none back to
    // the first.
    for (int i = 0; i <= checker.archerModels() + 1; ++i) {
        seen.push_back(document.layout().enemyCastle.parts[0].slots[0].archerModel);
        document.CycleArcher(slot);
    }
    ASSERT_GE(checker.archerModels(), 2);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[static_cast<std::size_t>(checker.archerModels())], std::nullopt);
    EXPECT_EQ(seen.back(), 0);
}

TEST_F(EditorDocumentTest, AGestureIsOneStepOfTheHistoryAndAStillOneNone) {
    EditorDocument document = NewDocument();
    // A copy, not a reference, so the later moves leave it as the state to compare the undo with.
    const LevelLayout before = document.layout();
    document.BeginGesture();
    document.MoveTo(EditorElement::Part(0), {27.0f, 0.0f});
    document.MoveTo(EditorElement::Part(0), {26.0f, 0.0f});
    // The pointer position snaps to 25.0, 0.0 and is stored relative to the castle: 25 - 28 = -3.
    document.MoveTo(EditorElement::Part(0), {25.1f, 0.1f});
    document.EndGesture();
    EXPECT_EQ(document.layout().enemyCastle.parts[0].position, engine::Vector3(-3.0f, 0.0f, 0.0f))
        << "snapped to the grid";
    document.BeginGesture();
    document.MoveTo(EditorElement::Part(0), {25.05f, 0.0f});  // snaps to where it is
    document.EndGesture();
    // A single undo must pass over all three moves and reach the start. Had the second gesture,
    // which changed nothing, been recorded, this undo would only have removed that one.
    document.Undo();
    EXPECT_TRUE(document.layout() == before);
    EXPECT_FALSE(document.CanUndo());
    document.Redo();
    EXPECT_EQ(document.layout().enemyCastle.parts[0].position.x, -3.0f);
    EXPECT_FALSE(document.CanRedo());
}

TEST_F(EditorDocumentTest, WithoutTheSnapPositionsAndSizesAreKeptAsGiven) {
    EditorDocument document = NewDocument();
    document.SetSnap(false);
    document.MoveTo(EditorElement::Part(0), {28.3f, 0.1f});
    document.Resize(0, {3.33f, 2.9f});
    const game::LayoutCastlePart& part = document.layout().enemyCastle.parts[0];
    // Compared with a tolerance because 28.3 minus 28 in float does not give exactly 0.3f. Snapped
    // values are multiples of 0.25, which float holds exactly, so those can be compared for
    // equality.
    EXPECT_NEAR(part.position.x, 0.3f, 1e-5f);
    EXPECT_NEAR(part.position.y, 0.1f, 1e-5f);
    EXPECT_EQ(part.size, engine::Vector3(3.33f, 2.9f, 2.0f));
    document.SetSnap(true);
    // With steps of 0.25, 3.33 goes down to 3.25 and 2.9 goes up to 3.0. The depth of 2.0 stays,
    // as a resize gives only width and height.
    document.Resize(0, {3.33f, 2.9f});
    EXPECT_EQ(document.layout().enemyCastle.parts[0].size, engine::Vector3(3.25f, 3.0f, 2.0f));
}

TEST_F(EditorDocumentTest, AResizedPartKeepsItsArchersOnTopAndTooBigASizeIsMarked) {
    EditorDocument document = NewDocument();
    document.AddSlot(0, {28.0f, 1.0f});
    // AddSlot puts a slot on top whatever height it is given, so a second step is needed to bring
    // this one down to y 1.
    document.MoveTo(EditorElement::Slot(0, 2), {28.0f, 1.0f});  // one on a ledge, not on top
    // Slots that stood at the old top, y 3, rise with it to 4.5, while the one at y 1 keeps its
    // height.
    document.Resize(0, {4.0f, 4.5f});
    const game::LayoutCastlePart& part = document.layout().enemyCastle.parts[0];
    EXPECT_EQ(part.slots[0].position.y, 4.5f);
    EXPECT_EQ(part.slots[1].position.y, 4.5f);
    EXPECT_EQ(part.slots[2].position.y, 1.0f);
    document.Undo();  // the ledge archer inside the wall is a problem of its own
    // The first undo took back the resize and this one the move to the ledge. The added slot
    // remains, on top of the part.
    document.Undo();
    document.Resize(0, {12.0f, 3.0f});
    // A part also lists the problems of its slots, so the size problem is searched for among the
    // lines rather than expected to be the only one.
    const std::vector<std::string> onPart = document.ProblemsOf(EditorElement::Part(0));
    ASSERT_FALSE(onPart.empty());
    EXPECT_TRUE(
        Contains(onPart, "field \"enemyCastle.parts[0].size\": expected a size of x 1 to 10"))
        << onPart.front();
}

TEST_F(EditorDocumentTest, APlatformBringsItsBalloonTakesItAlongAndTakesItWhenRemoved) {
    EditorDocument document = NewDocument();
    document.AddPlatform({18.0f, 5.0f});
    document.AddPlatform({22.0f, 6.0f});
    ASSERT_FALSE(document.HasProblems()) << document.problems().front();
    ASSERT_EQ(document.layout().balloons.size(), 2u);
    EXPECT_EQ(document.selection(), EditorElement::Platform(1));
    document.MoveTo(EditorElement::Platform(1), {23.0f, 7.0f});
    // The balloon keeps its place above the platform, here 3.6 higher: 7.0 + 3.6 = 10.6.
    EXPECT_EQ(document.layout().balloons[1].position, engine::Vector3(23.0f, 10.6f, 0.0f));
    // Besides checking that the balloon follows the platform's type, this marks the second pair,
    // so the test can tell after the removal that the right balloon survived.
    document.CycleType(EditorElement::Platform(1));
    EXPECT_EQ(document.layout().platforms[1].balloonType, game::BalloonType::Black);
    EXPECT_EQ(document.layout().balloons[1].type, game::BalloonType::Black);
    // The second platform moves down to index 0, so its balloon's reference must change from 1 to
    // 0. The selection still named index 1, which no longer exists, and is cleared.
    document.Remove(EditorElement::Platform(0));
    ASSERT_EQ(document.layout().platforms.size(), 1u);
    ASSERT_EQ(document.layout().balloons.size(), 1u);
    EXPECT_EQ(document.layout().balloons[0].platform, 0) << "the balloon names its platform anew";
    EXPECT_EQ(document.layout().balloons[0].type, game::BalloonType::Black);
    EXPECT_FALSE(document.HasProblems()) << document.problems().front();
    EXPECT_TRUE(document.selection().empty());
}

TEST_F(EditorDocumentTest, ChestCountsStayWithinWhatAChestHolds) {
    EditorDocument document = NewDocument();
    document.AddChest({20.0f, 0.0f});
    // The arguments are changes to the counts, not new values, and each result is held within 0 to
    // 99: -5 bombs stops at 0, and 500 more stops at 99.
    document.ChangePowerUps(0, -5, 2);
    EXPECT_EQ(document.layout().chests[0].numberOfBombs, 0);
    EXPECT_EQ(document.layout().chests[0].numberOfHammer, 2);
    document.ChangePowerUps(0, 500, 0);
    EXPECT_EQ(document.layout().chests[0].numberOfBombs, 99);
    EXPECT_FALSE(document.HasProblems()) << document.problems().front();
    document.MoveTo(EditorElement::Chest(0), {2.0f, 0.0f});
    EXPECT_TRUE(Contains(document.ProblemsOf(EditorElement::Chest(0)), "expected a chest within"));
}

TEST_F(EditorDocumentTest, ASlotGoesOnTopOfThePartWithinItsWidth) {
    EditorDocument document = NewDocument();
    // There is no part 5, so the call reports failure and must leave no step in the history.
    EXPECT_FALSE(document.AddSlot(5, {28.0f, 1.0f}));
    EXPECT_FALSE(document.CanUndo());
    // x 35 is 7 to the right of the part's centre and is held to half its width, 1.5. The given y
    // of 1 gives way to the part's top, 3.
    ASSERT_TRUE(document.AddSlot(0, {35.0f, 1.0f}));
    EXPECT_EQ(document.layout().enemyCastle.parts[0].slots[2].position,
              engine::Vector3(1.5f, 3.0f, 0.0f));
    EXPECT_EQ(document.selection(), EditorElement::Slot(0, 2));
}

// The deepest element in the path wins: a slot before its part or platform, while a platform's own
// part counts as the platform. Paths without a numeric index, and lines without a field, give the
// empty element.
TEST(EditorProblemTest, TheFieldPathNamesTheElement) {
    struct Case {
        const char* line;
        EditorElement element;
    };
    // Each entry spells out Case because the loop deduces its list type from the elements; bare
    // braces would not compile.
    for (const Case& c : {
             Case{"a.json: field \"enemyCastle.parts[2].size\": expected x",
                  EditorElement::Part(2)},
             Case{"a.json: field \"enemyCastle.parts[12].slots[3].position\": expected x",
                  EditorElement::Slot(12, 3)},
             Case{"a.json: field \"platforms[1].part.slots[0].position\": expected",
                  EditorElement::PlatformSlot(1, 0)},
             Case{"a.json: field \"platforms[0].part.size\": expected", EditorElement::Platform(0)},
             Case{"a.json: field \"balloons[4].platform\": expected", EditorElement::Balloon(4)},
             Case{"a.json: field \"chests[0].numberOfBombs\": expected", EditorElement::Chest(0)},
             Case{"a.json: field \"enemyCastle\": expected at least one slot", EditorElement{}},
             Case{"a.json: field \"enemyCastle.parts\": expected at least 1", EditorElement{}},
             Case{"a.json: not JSON: syntax error", EditorElement{}},
             Case{"a.json: field \"chests[x]\": expected", EditorElement{}},
         }) {
        EXPECT_EQ(EditorDocument::ElementOfProblem(c.line), c.element) << c.line;
    }
}

TEST(EditorGeometryTest, TheSmallElementsArePickedOverTheBigOnesSlotsInTheirOwnPlane) {
    LevelLayout layout = EditorDocument::NewLayout("x");
    layout.chests.push_back({{26.0f, 3.0f, 0.0f}, 1, 0});
    // ElementAt takes the pointer twice: first as a point in the field's plane, then in the plane
    // of the slots. Setting one of them far from everything shows which point each kind of element
    // answers to.
    EXPECT_EQ(EditorGeometry::ElementAt(layout, {0.0f, 0.0f}, {28.75f, 3.8f}),
              EditorElement::Slot(0, 1));
    EXPECT_EQ(EditorGeometry::ElementAt(layout, {28.0f, 1.0f}, {0.0f, 0.0f}),
              EditorElement::Part(0));
    EXPECT_EQ(EditorGeometry::ElementAt(layout, {26.0f, 3.3f}, {26.0f, 3.3f}),
              EditorElement::Chest(0));
    EXPECT_TRUE(EditorGeometry::ElementAt(layout, {20.0f, 1.0f}, {20.0f, 1.0f}).empty());
    // The same numbers picked slot 1 above as the second point. As the first they lie above the
    // part, which ends at y 3, and hit nothing.
    EXPECT_TRUE(EditorGeometry::ElementAt(layout, {28.75f, 3.8f}, {20.0f, 1.0f}).empty())
        << "a slot is not where its feet would be in the field's plane";
    // The handle sits on the part's upper right corner: 28 + 1.5 = 29.5 across and 3 up.
    const game::EditorBox handle = EditorGeometry::ResizeHandleOf(layout, 0);
    EXPECT_EQ(handle.centre, engine::Vector3(29.5f, 3.0f, 0.0f));
}

}  // namespace
