// Each model of the evolution chain has an outline of its own, built on the bones of its rag
// doll so that a falling archer keeps it, and nothing of it can be hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/castle/ArcherModelInfo.h"
#include "game/castle/ArcherTemplate.h"
#include "support/FindBelow.h"
#include "support/SceneFixture.h"
#include "support/ShippedGame.h"

namespace {

using Headgear = game::ArcherModelInfo::Headgear;
using Back = game::ArcherModelInfo::Back;

using testing_support::FindBelow;

// The pieces that tell the kinds apart, and the bone they hang from.
std::vector<std::pair<const char*, const char*>> PiecesOf(Headgear headgear) {
    // The names have to match the objects in the archer templates exactly. Both helmets share the
    // piece "helmet", so only "brim" or "crest" tells them apart. The return after the switch
    // covers a value outside the enumerators.
    switch (headgear) {
        case Headgear::Hood:
            return {{"hood", "head"}, {"hoodDrape", "head"}};
        case Headgear::Hat:
            return {{"hatBrim", "head"}, {"hatCrown", "head"}, {"hatFeather", "head"}};
        case Headgear::Helmet:
            return {{"helmet", "head"}, {"brim", "head"}};
        case Headgear::CrestedHelmet:
            return {{"helmet", "head"}, {"crest", "head"}};
    }
    return {};
}

// Chosen by the enum type of the argument. An empty list is a valid answer here, as a model may
// carry nothing on its back.
std::vector<std::pair<const char*, const char*>> PiecesOf(Back back) {
    switch (back) {
        case Back::None:
            return {};
        case Back::Quiver:
            return {{"quiverCase", "chest"}, {"fletching", "chest"}};
        case Back::Cape:
            return {{"cape", "chest"}};
        case Back::Shield:
            return {{"shield", "chest"}, {"shieldBoss", "chest"}};
    }
    return {};
}

// The bone that carries a piece: its nearest ancestor with a rag-doll body.
const engine::GameObject* CarryingBone(const engine::Transform& piece) {
    // Starts at the parent, so a body on the piece itself does not count. Objects in between
    // without a body are passed over: a piece mounted on a plain holder under the head still
    // yields the head. The result is null when no ancestor up to the root has a body.
    for (const engine::Transform* at = piece.parent(); at != nullptr; at = at->parent()) {
        if (at->gameObject().GetComponent<engine::Rigidbody>() != nullptr) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

// Size of the rectangle around the head in world units. Its position is left out, so archers
// standing in different places can be compared.
struct Outline {
    float width = 0.0f;
    float height = 0.0f;
};

// Of everything drawn on the head, as the camera (looking along +z) sees it: the bounds of
// each piece's unit box corners.
Outline HeadOutline(engine::Transform& head) {
    // The limits start inside out, so the first corner replaces all four. Without any renderer the
    // size would come out as minus infinity.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    std::vector<engine::MeshRenderer*> pieces;
    head.gameObject().GetComponentsInChildren(pieces);
    for (const engine::MeshRenderer* piece : pieces) {
        // The world matrix carries rotation and scale, which is why all eight corners are needed:
        // a unit box turned 45 degrees about z is 1.41 wide, not 1.
        const glm::mat4 model = piece->transform().localToWorldMatrix();
        // Round shapes are 2 m tall along y, boxes 1 m.
        const float halfY = piece->mesh == engine::PrimitiveMesh::Box ||
                                    piece->mesh == engine::PrimitiveMesh::Sphere
                                ? 0.5f
                                : 1.0f;
        for (const float x : {-0.5f, 0.5f}) {
            for (const float y : {-halfY, halfY}) {
                for (const float z : {-0.5f, 0.5f}) {
                    const glm::vec4 at = model * glm::vec4(x, y, z, 1.0f);
                    minX = std::min(minX, at.x);
                    maxX = std::max(maxX, at.x);
                    minY = std::min(minY, at.y);
                    maxY = std::max(maxY, at.y);
                }
            }
        }
    }
    // Taken from box corners, so a round piece may count as larger than it looks. That is enough
    // for comparing heads measured the same way.
    return {maxX - minX, maxY - minY};
}

class ArcherLookTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& Make(const engine::Prefab& archer) {
        return engine::Instantiate(archer, nullptr);
    }

    // Must stay above `assets`, whose initializer dereferences shipped.assets while the fixture is
    // being constructed. The assets therefore have to be loaded by then.
    testing_support::ShippedAssets shipped;
    const game::GameAssets& assets = *shipped.assets;
};

TEST_F(ArcherLookTest, EachModelWearsItsHeadgearAndBackOnTheBonesThatFall) {
    // The models, the player's characters and the enemy's archers are matched by index, so their
    // order has to agree.
    ASSERT_EQ(assets.archerModels.size(), 4u);
    for (std::size_t i = 0; i < assets.archerModels.size(); ++i) {
        const game::ArcherModelInfo& model = assets.archerModels[i];
        for (const engine::Prefab* side :
             {assets.characterSo.characters[i].characterObject, assets.enemyCastle.archers[i]}) {
            engine::GameObject& archer = Make(*side);
            auto pieces = PiecesOf(model.headgear);
            const auto back = PiecesOf(model.back);
            pieces.insert(pieces.end(), back.begin(), back.end());
            // Guards the loop below, which would check nothing for a model without any pieces.
            ASSERT_FALSE(pieces.empty()) << model.name;
            for (const auto& [piece, bone] : pieces) {
                engine::Transform* found = FindBelow(archer.transform(), piece);
                ASSERT_NE(found, nullptr) << model.name << ": " << piece;
                const engine::GameObject* carrier = CarryingBone(*found);
                ASSERT_NE(carrier, nullptr) << model.name << ": " << piece;
                // A piece hung from the wrong bone would still be drawn, but it would follow that
                // other bone when the archer falls.
                EXPECT_EQ(carrier->name, bone) << model.name << ": " << piece;
                EXPECT_NE(found->gameObject().GetComponentInChildren<engine::MeshRenderer>(),
                          nullptr);
            }
            // Only the hit box and the rag doll's bones collide.
            std::vector<engine::Collider*> colliders;
            archer.GetComponentsInChildren(colliders);
            for (const engine::Collider* collider : colliders) {
                const engine::GameObject& owner = collider->gameObject();
                // A collider may sit on the archer's root or on an object with a body. A collider
                // on a decorative piece, which has no body of its own, fails here.
                EXPECT_TRUE(&owner == &archer || owner.GetComponent<engine::Rigidbody>() != nullptr)
                    << model.name << ": " << owner.name;
            }
        }
    }
}

// The four models differ in what they wear and in the head's outline, not just in colour.
TEST_F(ArcherLookTest, TheFourModelsHaveDistinctOutlines) {
    // Holds pairs, so two models may share a headgear if their backs differ. The set reaches 4
    // only when no pair occurs twice.
    std::set<std::pair<Headgear, Back>> kinds;
    std::vector<Outline> outlines;
    for (std::size_t i = 0; i < assets.archerModels.size(); ++i) {
        kinds.insert({assets.archerModels[i].headgear, assets.archerModels[i].back});
        engine::GameObject& archer = Make(*assets.enemyCastle.archers[i]);
        engine::Transform* head = FindBelow(archer.transform(), "head");
        ASSERT_NE(head, nullptr);
        // Kept in the order of archerModels, so the indices below also name the two models in a
        // failure message.
        outlines.push_back(HeadOutline(*head));
    }
    EXPECT_EQ(kinds.size(), 4u);
    for (std::size_t a = 0; a < outlines.size(); ++a) {
        for (std::size_t b = a + 1; b < outlines.size(); ++b) {
            // The larger of the two differences counts, so being distinct along one axis is
            // enough: heads of 0.30 by 0.40 and 0.30 by 0.46 are 0.06 apart and pass. Starting b
            // at a + 1 compares each pair once, six pairs for four models.
            const float apart = std::max(std::abs(outlines[a].width - outlines[b].width),
                                         std::abs(outlines[a].height - outlines[b].height));
            EXPECT_GT(apart, 0.04f)
                << assets.archerModels[a].name << " against " << assets.archerModels[b].name;
        }
    }
}

}  // namespace
