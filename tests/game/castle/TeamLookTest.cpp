// Each army's look: colours that stay apart for the common colour-vision deficiencies, a
// banner on every storey of each castle in the side's colour and of the side's own shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/aiming/AimingSceneFixture.h"
#include "game/castle/CastlePart.h"
#include "game/castle/TeamLook.h"
#include "support/ColourVision.h"

namespace {

using testing_support::SeenDifference;
using testing_support::Vision;

// Both colour tests loop over this list, so a pair that only normal vision can tell apart fails.
// Any entry added here is tested for the shipped armies as well as for the blue and orange
// reference pair.
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                               Vision::Tritanopia};
// Well past "another colour" for everyone, not just noticeable.
constexpr float kDistinct = 30.0f;

// Takes 0xRRGGBB and scales each byte to 0..1 with full alpha: 0xD03020 gives red 208/255, about
// 0.82, green 48/255, about 0.19, and blue 32/255, about 0.13. Bits above the lowest 24 are masked
// away.
engine::Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            1.0f};
}

// The measure itself: red against green is the pair that deuteranopes and protanopes confuse,
// blue against orange the pair they keep.
TEST(ColourVisionTest, RedAndGreenMergeForRedGreenDeficienciesWhileBlueAndOrangeDoNot) {
    const engine::Color red = Hex(0xD03020);
    const engine::Color green = Hex(0x4C8A2A);
    // Normal vision must see twice kDistinct here, while the two limits below lie under kDistinct,
    // so red against green would fail as army colours in the next test.
    EXPECT_GT(SeenDifference(Vision::Normal, red, green), 60.0f);
    EXPECT_LT(SeenDifference(Vision::Deuteranopia, red, green), 15.0f);
    EXPECT_LT(SeenDifference(Vision::Protanopia, red, green), 25.0f);
    for (const Vision vision : kVisions) {
        EXPECT_GT(SeenDifference(vision, Hex(0x2F6BD8), Hex(0xF08A24)), kDistinct)
            << testing_support::NameOf(vision);
    }
}

TEST(TeamLookTest, ShippedArmiesStayApartForEveryCommonDeficiency) {
    testing_support::ShippedAssets shipped;
    const game::GameAssets& assets = *shipped.assets;
    struct Pair {
        const char* what;
        engine::Color player;
        engine::Color enemy;
    };
    const std::vector<Pair> pairs = {
        {"cloth", assets.playerLook.cloth, assets.enemyLook.cloth},
        {"side colour (tabards, bows, arrows, banners)",
         assets.materialInfoSo.playerMaterial->color(),
         assets.materialInfoSo.enemyMaterial->color()},
    };
    for (const Pair& pair : pairs) {
        for (const Vision vision : kVisions) {
            EXPECT_GT(SeenDifference(vision, pair.player, pair.enemy), kDistinct)
                << pair.what << ", " << testing_support::NameOf(vision);
        }
    }
    // The shape must differ too, so that telling the sides apart never rests on colour alone.
    EXPECT_NE(assets.playerLook.banner.shape, assets.enemyLook.banner.shape);
}

class CastleBannerTest : public aiming_support::LiveSceneFixture {
protected:
    // The defaults describe a storey without a banner. Its collider count of 0 looks like a pass,
    // so only the null flag gives the missing banner away.
    struct Banner {
        const engine::MeshRenderer* flag = nullptr;
        int colliders = 0;
    };
    // The banner of each storey of the castle, in the castle's order.
    static std::vector<Banner> BannersOf(const std::vector<engine::Ref<game::CastlePart>>& parts) {
        std::vector<Banner> banners;
        for (const auto& part : parts) {
            if (part->gameObject().name != "storey") {
                continue;
            }
            Banner banner;
            for (engine::Transform* child : part->transform().children()) {
                if (child->gameObject().name != "banner") {
                    continue;
                }
                std::vector<engine::Collider*> colliders;
                // The search goes down through the banner's children, so a collider on the pole or
                // the flag counts as well as one higher up.
                child->gameObject().GetComponentsInChildren(colliders);
                banner.colliders = static_cast<int>(colliders.size());
                // Only direct children of the banner are looked at; a flag nested deeper would
                // leave the pointer null and fail the test.
                for (engine::Transform* piece : child->children()) {
                    if (piece->gameObject().name == "bannerFlag") {
                        banner.flag = piece->gameObject().GetComponent<engine::MeshRenderer>();
                    }
                }
            }
            // A storey is listed even when no banner was found on it. Leaving it out would shorten
            // the list and hide the very fault the test looks for.
            banners.push_back(banner);
        }
        return banners;
    }
};

TEST_F(CastleBannerTest, EveryStoreyFliesItsSidesBannerWithNothingToHit) {
    game::GameReferenceManager& r = registry();
    const auto player = BannersOf(r.playerCastleManager->castleParts);
    const auto enemy = BannersOf(r.enemyCastleManager->castleParts);
    // With an empty list the loop in check would run zero times and pass, so both castles must
    // have at least one storey.
    ASSERT_FALSE(player.empty());
    ASSERT_FALSE(enemy.empty());
    // The ASSERT inside returns from this lambda only, so a missing flag on the player's castle
    // still lets the enemy's castle be checked.
    const auto check = [](const std::vector<Banner>& banners, const game::TeamLook& look,
                          engine::PrimitiveMesh shape, const char* side) {
        for (const Banner& banner : banners) {
            ASSERT_NE(banner.flag, nullptr) << side;
            EXPECT_EQ(banner.flag->sharedMaterial(), look.banner.material) << side;
            EXPECT_EQ(banner.flag->mesh, shape) << side;
            EXPECT_EQ(banner.colliders, 0) << side << ": arrows and dots pass through it";
        }
    };
    // The shapes are written out here while the materials come from the look, so giving a side
    // another banner shape means changing these lines too.
    check(player, assets->playerLook, engine::PrimitiveMesh::Box, "player");
    check(enemy, assets->enemyLook, engine::PrimitiveMesh::Cone, "enemy");
    EXPECT_NE(assets->playerLook.banner.material->color(),
              assets->enemyLook.banner.material->color());
}

}  // namespace
