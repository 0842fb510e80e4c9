// Castle parts dressed as masonry: the battlements and bands follow each part's authored size,
// and the dressing is drawn only, so shots, preview dots and slots meet the parts as before.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CastleCharacterPosition.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CastlePartLook.h"
#include "game/castle/CastlePartTemplate.h"
#include "support/SceneFixture.h"

namespace {

using game::Battlements;
using game::CastlePartLook;

constexpr float kMerlon = Battlements::kMerlonSize;

// Two slots at 0.3 of the width to either side of the middle, on the top: a part 5 wide has them
// at -1.5 and 1.5. The part stands at x 3, so a position in the world and one within the part
// differ.
game::LayoutCastlePart Part(const char* type, engine::Vector3 size) {
    game::LayoutCastlePart part;
    part.type = type;
    part.position = {3.0f, 0.0f, 0.0f};
    part.size = size;
    for (const float x : {-0.5f, 0.5f}) {
        game::LayoutSlot slot;
        slot.position = {x * size.x * 0.6f, size.y, 0.0f};
        part.slots.push_back(slot);
    }
    return part;
}

// Looks at direct children only, in child order. A piece nested deeper is not found, so the counts
// in these tests also fix where in the tree the pieces hang.
std::vector<engine::Transform*> Named(const engine::Transform& parent, std::string_view name) {
    std::vector<engine::Transform*> found;
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().name == name) {
            found.push_back(child);
        }
    }
    return found;
}

// The first child of that name or null. It reports no failure itself, because one test wants the
// look to be absent; the others check the result before they use it.
engine::Transform* Child(const engine::Transform& parent, std::string_view name) {
    const std::vector<engine::Transform*> found = Named(parent, name);
    return found.empty() ? nullptr : found.front();
}

TEST(BattlementsTest, MerlonsEndFlushWithTheWallAndTheCrenelsAreEven) {
    struct Case {
        float width;
        int count;
    };
    // The count follows the width but does not fall below two here: 3.0 gives 3, 2.2 gives 2, and
    // 1.0 still gives 2, so each wall has a merlon at either end.
    for (const Case c : {Case{5.0f, 6}, Case{3.0f, 3}, Case{2.2f, 2}, Case{1.0f, 2}}) {
        const Battlements row = Battlements::Along(c.width);
        EXPECT_EQ(row.count, c.count) << c.width;
        // Half a merlon left of the first centre is the row's outer edge, which has to meet the
        // wall's: at -2.5 for a width of 5. The next check does the same for the last merlon at
        // 2.5.
        EXPECT_NEAR(row.CentreX(c.width, 0) - kMerlon * 0.5f, -c.width * 0.5f, 1e-5f) << c.width;
        EXPECT_NEAR(row.CentreX(c.width, row.count - 1) + kMerlon * 0.5f, c.width * 0.5f, 1e-5f)
            << c.width;
        // Spacing runs from centre to centre, so merlons leave a gap only if it is larger than one
        // merlon.
        EXPECT_GT(row.spacing, kMerlon) << c.width << ": a crenel between each two merlons";
    }
}

class CastleLookTest : public testing_support::SceneFixture {
protected:
    // Trim and slit are separate materials, and the stone is a third, so comparing pointers tells
    // which one a piece was given.
    void SetUp() override {
        const auto physics = engine::PhysicsSettings::Load(
            std::filesystem::path(QUELLMOOR_SOURCE_ASSETS) / "config" / "physics.json");
        ASSERT_TRUE(physics.has_value());
        physics->Apply();
        masonry.trim = std::make_shared<engine::Material>("trim");
        masonry.slit = std::make_shared<engine::Material>("slit");
    }

    // Builds into the same scene each time, so parts from earlier calls stay and stand in the same
    // place; the tests look only below the part returned. Without dressing the masonry pointer is
    // null, which is how the template is told to leave the look out.
    game::CastlePart& Build(const game::LayoutCastlePart& part, bool dressed) {
        host.BeginBatch();
        game::CastlePart& built = game::CastlePartTemplate::Build(
            host.CreateObject(part.type), part, stone, {}, dressed ? &masonry : nullptr);
        host.EndBatch();
        return built;
    }
    // Falls back to the part's own transform when there is no look, so the reference stays valid
    // after the recorded failure.
    static const engine::Transform& LookOf(const game::CastlePart& part) {
        const engine::Transform* look = Child(part.transform(), "castleLook");
        EXPECT_NE(look, nullptr);
        return look != nullptr ? *look : part.transform();
    }

    engine::PhysicsWorld world{host};
    std::shared_ptr<engine::Material> stone = std::make_shared<engine::Material>("stone");
    game::CastleMasonry masonry;
};

// Both rows of a storey, the back one with colliders and the drawn front one, stand where the
// authored width puts them, on the top.
TEST_F(CastleLookTest, StoreyBattlementsFollowTheAuthoredSize) {
    struct Case {
        engine::Vector3 size;
        int merlons;
    };
    for (const Case c : {Case{{5.0f, 3.5f, 2.5f}, 6}, Case{{3.0f, 3.0f, 2.0f}, 3}}) {
        const game::CastlePart& part = Build(Part("storey", c.size), true);
        // The two rows hang in different places: the back one under the model, which is the part
        // that physics meets, the front one under the look.
        const auto back = Named(*part.castleModel, "merlon");
        const auto front = Named(LookOf(part), "frontMerlon");
        ASSERT_EQ(back.size(), static_cast<std::size_t>(c.merlons)) << c.size.x;
        // Fatal, since the loop uses one index for both rows.
        ASSERT_EQ(front.size(), back.size()) << c.size.x;
        for (std::size_t i = 0; i < front.size(); ++i) {
            const engine::Vector3 at = front[i]->localPosition();
            EXPECT_NEAR(at.x, back[i]->localPosition().x, 1e-5f) << c.size.x << " #" << i;
            // The centre less half the height is the merlon's foot, which has to be at the wall's
            // height, 3.5 for the first case, give or take 0.02.
            EXPECT_NEAR(at.y - front[i]->localScale().y * 0.5f, c.size.y, 0.02f)
                << "stands on the top";
            // The front faces negative z. For a depth of 2.5 the merlons must lie beyond -0.625,
            // that is, in the front quarter.
            EXPECT_LT(at.z, -c.size.z * 0.25f) << "along the front edge";
            EXPECT_EQ(front[i]->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                      stone);
        }
    }
}

// The crown depends on the type: a storey gets a string course and battlements, a block a coping
// carried on corbels, and both get one plinth. The absent pieces are checked too, so that the two
// do not mix.
TEST_F(CastleLookTest, StoreyAndBlockEachHaveTheirOwnCrown) {
    const game::CastlePart& storey = Build(Part("storey", {4.0f, 4.0f, 2.0f}), true);
    const game::CastlePart& block = Build(Part("block", {4.0f, 1.5f, 2.0f}), true);
    const engine::Transform& storeyLook = LookOf(storey);
    const engine::Transform& blockLook = LookOf(block);
    EXPECT_EQ(Named(storeyLook, "plinth").size(), 1u);
    EXPECT_EQ(Named(storeyLook, "stringCourse").size(), 1u);
    EXPECT_EQ(Named(storeyLook, "coping").size(), 0u);
    EXPECT_EQ(Named(blockLook, "plinth").size(), 1u);
    EXPECT_EQ(Named(blockLook, "coping").size(), 1u);
    EXPECT_EQ(Named(blockLook, "frontMerlon").size(), 0u) << "a block is a lower wall";
    EXPECT_EQ(Named(*block.castleModel, "merlon").size(), 0u);
    const auto corbels = Named(blockLook, "corbel");
    // 4 divided by 0.6 is 6.67, of which the six whole ones are made.
    EXPECT_EQ(corbels.size(), 6u) << "one every 0.6 m of a 4 m wall";
    for (const engine::Transform* corbel : corbels) {
        EXPECT_LT(corbel->localPosition().y, 1.5f - CastlePartLook::kTopBand) << "under the coping";
        // The wall is 2 deep, so its front face is at -1 and anything below that sticks out of it.
        EXPECT_LT(corbel->localPosition().z, -1.0f) << "out of the front face";
    }
    // The top bands reach past the wall on every side, so they read as trim, not as a lid.
    for (const engine::Transform* band :
         {Child(storeyLook, "stringCourse"), Child(blockLook, "coping")}) {
        ASSERT_NE(band, nullptr);
        // The overhang counts twice because the band stands out at both ends: its width is the
        // wall's 4 plus one overhang on each side.
        EXPECT_NEAR(band->localScale().x, 4.0f + 2.0f * CastlePartLook::kTrimOut, 1e-5f);
        EXPECT_NEAR(band->localScale().z, 2.0f + 2.0f * CastlePartLook::kTrimOut, 1e-5f);
        EXPECT_EQ(band->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                  masonry.trim);
    }
}

// Slits show on the front face of a wall with room for them, more on a wider one.
TEST_F(CastleLookTest, ArrowSlitsNeedATallEnoughWall) {
    struct Case {
        const char* type;
        engine::Vector3 size;
        int slits;
    };
    // Height decides whether there are slits at all, width how many: 1.6 and 1.5 tall walls get
    // none, a width of 3 gets 2, and widths of 4 and 5 get 3, on storeys and blocks alike.
    for (const Case c :
         {Case{"storey", {3.0f, 1.6f, 2.0f}, 0}, Case{"storey", {3.0f, 3.5f, 2.0f}, 2},
          Case{"storey", {5.0f, 4.5f, 2.5f}, 3}, Case{"block", {4.0f, 1.5f, 2.0f}, 0},
          Case{"block", {4.0f, 4.0f, 2.0f}, 3}}) {
        const game::CastlePart& part = Build(Part(c.type, c.size), true);
        const auto slits = Named(LookOf(part), "arrowSlit");
        EXPECT_EQ(static_cast<int>(slits.size()), c.slits)
            << c.type << " " << c.size.x << " x " << c.size.y;
        for (const engine::Transform* slit : slits) {
            const float half = slit->localScale().y * 0.5f;
            // The whole slit is measured, not just its centre: its lower end has to clear the
            // plinth and its upper end the top band.
            EXPECT_GT(slit->localPosition().y - half, CastlePartLook::PlinthHeight(c.size.y));
            EXPECT_LT(slit->localPosition().y + half, c.size.y - CastlePartLook::kTopBand);
            EXPECT_LT(slit->localPosition().z, -c.size.z * 0.5f) << "proud of the front face";
            EXPECT_LT(std::abs(slit->localPosition().x), c.size.x * 0.5f);
        }
    }
}

// What physics can tell about one box, with its place and size in the world. The defaulted
// comparison is exact, also for the floats, which holds because both parts are computed from the
// same authored numbers.
struct ColliderRecord {
    std::string object;
    bool trigger;
    int layer;
    engine::Vector3 centre;
    engine::Vector3 size;
    bool operator==(const ColliderRecord&) const = default;
};

// Keeps the order in which the boxes are found, so comparing two lists also compares the order of
// the objects. Size is multiplied by the object's full scale, so a small box on a large object
// equals a large box on a small one.
std::vector<ColliderRecord> CollidersOf(const game::CastlePart& part) {
    std::vector<engine::BoxCollider*> boxes;
    part.gameObject().GetComponentsInChildren(boxes);
    std::vector<ColliderRecord> records;
    for (const engine::BoxCollider* box : boxes) {
        const engine::Transform& at = box->transform();
        records.push_back({box->gameObject().name, box->isTrigger(), box->gameObject().layer(),
                           at.TransformPoint(box->center()), at.lossyScale() * box->size()});
    }
    return records;
}

// What physics and the preview see is the authored part's, dressed or not.
TEST_F(CastleLookTest, DressingAddsNoColliderAndMovesNoSlot) {
    for (const char* type : {"storey", "block"}) {
        const game::LayoutCastlePart authored = Part(type, {5.0f, 3.5f, 2.5f});
        // The bare part is the reference: both are built from the same layout at the same spot, so
        // their world positions can be compared directly.
        const game::CastlePart& bare = Build(authored, false);
        const game::CastlePart& dressed = Build(authored, true);
        EXPECT_EQ(Child(bare.transform(), "castleLook"), nullptr);
        std::vector<engine::Collider*> dressing;
        LookOf(dressed).gameObject().GetComponentsInChildren(dressing);
        EXPECT_TRUE(dressing.empty()) << type;
        EXPECT_EQ(CollidersOf(dressed), CollidersOf(bare)) << type;
        // Fatal, as the loop indexes both lists with the count of the bare part.
        ASSERT_EQ(dressed.positions.size(), bare.positions.size());
        for (std::size_t i = 0; i < bare.positions.size(); ++i) {
            EXPECT_EQ(dressed.positions[i]->transform().position(),
                      bare.positions[i]->transform().position());
        }
        EXPECT_EQ(dressed.castleModel->childCount(), bare.castleModel->childCount())
            << "the layer switch of a volley walks the model's children, not the dressing";
    }
}

// The shipped game builds every part of both castles dressed, with the shipped trim.
class ShippedCastleLookTest : public aiming_support::LiveSceneFixture {};

// Runs on the game's real scene and assets and not on parts made here, so it catches a castle that
// is built without the masonry.
TEST_F(ShippedCastleLookTest, EveryCastlePartIsDressedInTheShippedTrim) {
    game::GameReferenceManager& r = registry();
    int parts = 0;
    for (const auto* castle :
         {&r.playerCastleManager->castleParts, &r.enemyCastleManager->castleParts}) {
        for (const auto& part : *castle) {
            if (part->transform().parent()->gameObject().name == "BalloonPlatform") {
                continue;  // a platform's deck is the platform's own
            }
            ++parts;
            const engine::Transform* look = Child(part->transform(), "castleLook");
            ASSERT_NE(look, nullptr) << part->gameObject().name;
            const engine::Transform* plinth = Child(*look, "plinth");
            ASSERT_NE(plinth, nullptr);
            EXPECT_EQ(plinth->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                      assets->castleMasonry.trim);
            std::vector<engine::Collider*> colliders;
            look->gameObject().GetComponentsInChildren(colliders);
            EXPECT_TRUE(colliders.empty());
        }
    }
    // Without this the test would pass if the castles had no parts or if all of them were skipped
    // as platform decks.
    EXPECT_GE(parts, 3);
    // The pieces could carry the trim material and still not stand out, so its colour must differ
    // from the stone's.
    EXPECT_NE(assets->castleMasonry.trim->color(), assets->stoneMaterial->color());
}

}  // namespace
