/*
 * Checks that the layer matrix decides which colliders meet, for triggers as well as for solid
 * bodies. MakePair builds an overlapping trigger and box and hands back the trigger's log; the
 * tests then change the matrix or a layer between steps and read which calls the next step added.
 * The matrix is shared state, which the base fixture resets before and after a test, so blocked
 * pairs do not carry over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using engine::GameObject;
using engine::Vector3;
using physics_testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kProbeLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kOtherLayer = 10;

class LayerMatrixTest : public physics_testing::PhysicsFixture {
protected:
    // A trigger on kProbeLayer overlapping a box on `boxLayer`.
    ContactLog& MakePair(int boxLayer) {
        // The zone reaches from -1 to 1 and the box from 0.25 to 0.75 along x, so they overlap
        // from the start and the layers alone decide whether a call comes.
        GameObject& zone = Make("zone", Vector3(0.0f));
        zone.SetLayer(kProbeLayer);
        AddBox(zone, Vector3(2.0f), true);
        box_ = &Make("box", {0.5f, 0.0f, 0.0f});
        box_->SetLayer(boxLayer);
        AddBox(*box_, Vector3(0.5f));
        return AddProbe(zone);
    }
    GameObject* box_ = nullptr;
};

struct MatrixCase {
    const char* name;
    int boxLayer;
    bool touches;
};

class LayerMatrixCaseTest : public LayerMatrixTest,
                            public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixCaseTest, MatrixDecidesWhetherTheLayersTouch) {
    engine::Physics::IgnoreLayerCollision(kProbeLayer, kWallLayer);
    ContactLog& zone = MakePair(GetParam().boxLayer);
    // Two steps, because the first reports the enter and the second the stay.
    Step(2);
    if (GetParam().touches) {
        EXPECT_THAT(zone.calls, ElementsAre("enter:box", "stay:box"));
    } else {
        EXPECT_THAT(zone.calls, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixCaseTest,
                         ::testing::Values(MatrixCase{"IgnoredPairIsBlocked", kWallLayer, false},
                                           MatrixCase{"OtherPairTouches", kOtherLayer, true},
                                           MatrixCase{"SameLayerTouches", kProbeLayer, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LayerMatrixTest, BlockedLayersLetABodyFallThrough) {
    engine::Physics::IgnoreLayerCollision(kProbeLayer, kWallLayer);
    GameObject& ground = Make("ground", {0.0f, -0.5f, 0.0f});
    ground.SetLayer(kWallLayer);
    AddBox(ground, {10.0f, 1.0f, 10.0f});
    GameObject& box = Make("box", {0.0f, 1.0f, 0.0f});
    box.SetLayer(kProbeLayer);
    AddBox(box, Vector3(1.0f));
    AddBody(box);
    Step(60);
    // Held by the ground, the box would rest at y = 0.5; 60 steps of free fall take it to about
    // -6.2.
    EXPECT_LT(box.transform().position().y, -2.0f);
    // Asked with the layers the other way round, since a blocked pair has no order.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kWallLayer, kProbeLayer));
}

TEST_F(LayerMatrixTest, LayerChangeTakesEffectAtTheNextStep) {
    engine::Physics::IgnoreLayerCollision(kProbeLayer, kWallLayer);
    ContactLog& zone = MakePair(kOtherLayer);
    Step();
    box_->SetLayer(kWallLayer);
    // SetLayer itself reports nothing: the log is unchanged until the next step brings the exit.
    EXPECT_THAT(zone.calls, ElementsAre("enter:box"));
    Step();
    EXPECT_THAT(zone.calls, ElementsAre("enter:box", "exit:box"));
    box_->SetLayer(kOtherLayer);
    Step();
    EXPECT_THAT(zone.calls, ElementsAre("enter:box", "exit:box", "enter:box"));
}

// The same for a body: resting on the ground, it falls through once its layer is one the
// ground ignores; a still body inside the ground meets it once its layer no longer is.
TEST_F(LayerMatrixTest, BodysLayerChangeTakesEffectAtTheNextStep) {
    engine::Physics::IgnoreLayerCollision(kProbeLayer, kWallLayer);
    GameObject& ground = Make("ground", {0.0f, -0.5f, 0.0f});
    ground.SetLayer(kWallLayer);
    AddBox(ground, {10.0f, 1.0f, 10.0f});
    GameObject& box = Make("box", {0.0f, 0.5f, 0.0f});
    box.SetLayer(kOtherLayer);
    AddBox(box, Vector3(1.0f));
    AddBody(box);
    Step(30);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "rests on the ground";
    // The box is at rest here, so the change also has to set a resting body moving. In 40 steps it
    // falls about 3.2 m, from 0.5 to about -2.7.
    box.SetLayer(kProbeLayer);
    Step(40);
    EXPECT_LT(box.transform().position().y, -2.0f) << "falls through";

    GameObject& still = Make("still", {3.0f, -0.5f, 0.0f});
    still.SetLayer(kProbeLayer);
    AddBox(still, Vector3(0.5f));
    // Without gravity the body stays inside the ground while the pair is ignored, so the later
    // contact can only come from the layer change.
    AddBody(still, false);
    ContactLog& log = AddProbe(still);
    Step(5);
    EXPECT_THAT(log.calls, IsEmpty());
    still.SetLayer(kOtherLayer);
    Step();
    EXPECT_THAT(log.calls, ElementsAre("collide:ground"));
}

TEST_F(LayerMatrixTest, MatrixChangeTakesEffectAtTheNextStep) {
    ContactLog& zone = MakePair(kWallLayer);
    Step();
    engine::Physics::IgnoreLayerCollision(kProbeLayer, kWallLayer);
    Step();
    // Passing false lifts the block again, and the pair, which has not moved, enters anew.
    engine::Physics::IgnoreLayerCollision(kProbeLayer, kWallLayer, false);
    Step();
    EXPECT_THAT(zone.calls, ElementsAre("enter:box", "exit:box", "enter:box"));
}

}  // namespace
