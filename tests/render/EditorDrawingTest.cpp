// The editor drawn offscreen: an archer that `check` finds out of reach shows red where it
// stands, the others in the enemy's cloth.

#include <gtest/gtest.h>

#include <string>

#include "app/EditCommand.h"
#include "app/EditorSession.h"
#include "engine/camera/Camera.h"
#include "game/editor/EditorGeometry.h"
#include "game/editor/EditorManager.h"
#include "game/editor/EditorSetup.h"
#include "render/OffscreenDrawing.h"
#include "support/ShippedGame.h"
#include "support/TempFolder.h"

namespace {

using render_testing::Describe;

// Opens the shipped assets in a stepped editor, moves one archer out of reach and reads colours
// back from the drawn frame. One step brings the editor up before its document is used, and a
// second follows the move so that the scene has run once with it before drawing. The pixels to
// read are found by projecting field points through the main camera, so a right colour in the
// wrong place fails too.
class EditorDrawingTest : public render_testing::OffscreenDrawing {
protected:
    // The pixel where an archer of the field's point `feet` is drawn (its body's middle).
    const std::uint8_t* ArcherPixel(const render::Pixels& frame, engine::Vector2 feet) {
        // Feet at (37.5, 3) are looked up at (37.5, 3.8) on the depth of the markers.
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(
            {feet.x, feet.y + 0.8f, game::EditorGeometry::kMarkerZ});
        return frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static bool Red(const std::uint8_t* pixel) {
        // Red must be bright and dominate both other channels: (150, 40, 40) passes, (150, 60, 40)
        // does not, as 3 * 60 exceeds 150.
        return pixel[0] > 120 && pixel[0] > 3 * pixel[1] && pixel[0] > 3 * pixel[2];
    }

    testing_support::ShippedAssets shipped;
    testing_support::TempFolder data;
};

TEST_F(EditorDrawingTest, AnArcherOutOfReachIsDrawnRedWhereItStands) {
    ASSERT_NE(shipped.assets, nullptr);
    game::EditorSetup setup;
    std::string error;
    ASSERT_TRUE(app::OpenEditorSetup(*shipped.assets, QUELLMOOR_SOURCE_ASSETS, data.path(), "",
                                     setup, &error))
        << error;
    app::SteppedEditorSession editor(setup);
    editor.Step();
    game::EditorDocument& document =
        editor.session().host().FindObjectOfType<game::EditorManager>()->document();
    document.MoveTo(game::EditorElement::Slot(0, 1), {37.5f, 3.0f});
    // Makes sure the move really causes a problem, so a missing red below can only be the
    // drawing's doing.
    ASSERT_FALSE(document.ProblemsOf(game::EditorElement::Slot(0, 1)).empty());
    editor.Step();
    const render::Pixels frame = Draw(editor.session().host());
    const std::uint8_t* outOfReach = ArcherPixel(frame, {37.5f, 3.0f});
    const std::uint8_t* inReach = ArcherPixel(frame, {27.25f, 3.0f});
    EXPECT_TRUE(Red(outOfReach)) << Describe(outOfReach);
    EXPECT_FALSE(Red(inReach)) << Describe(inReach);
    // A pixel that is not red could also be plain background, so it must differ clearly from one
    // near the frame's corner.
    EXPECT_GT(render_testing::Difference(inReach, frame.At(2, 2)), 60)
        << "the archer in reach is drawn too: " << Describe(inReach);
}

}  // namespace
