/*
 * Checks which enter, stay and exit calls triggers and the things inside them receive, step by
 * step. Probes record each call as text such as "enter:box", and tests compare those logs after a
 * known number of steps. Tables of cases vary what stands in the zone, how a long overlap ends,
 * how a side leaves the world and what a handler does in the middle of delivery. The order of
 * setup and steps matters, since an overlap is reported only by a step.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"

using engine::GameObject;
using engine::Vector3;
using physics_testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

class TriggerContactTest : public physics_testing::PhysicsFixture {
protected:
    // A trigger at the origin with a probe on it.
    ContactLog& MakeTrigger(const std::string& name = "zone",
                            const Vector3& position = Vector3(0.0f)) {
        // The trigger is a 2 m cube, so its faces lie 1 m from its centre; the positions of the
        // other objects are chosen against that.
        GameObject& zone = Make(name, position);
        AddBox(zone, Vector3(2.0f), true);
        return AddProbe(zone);
    }
};

// What stands inside the trigger.
struct OtherKind {
    const char* name;
    // Receives the fixture by its base type because the derived test class is declared only after
    // this struct. The case functions cast it back, which is valid only while TriggerOverlapTest
    // is the one that calls them.
    std::function<void(physics_testing::PhysicsFixture&, GameObject&)> build;
};

class TriggerOverlapTest : public TriggerContactTest,
                           public ::testing::WithParamInterface<OtherKind> {
public:
    // This and Body are public because the case functions below are not members of the test and
    // could not call protected helpers.
    engine::BoxCollider& Box(GameObject& object, bool trigger) {
        return AddBox(object, Vector3(0.5f), trigger);
    }
    engine::Rigidbody& Body(GameObject& object, bool kinematic) {
        return AddBody(object, false, kinematic);
    }
};

TEST_P(TriggerOverlapTest, EnterComesOnceAndStayEveryStep) {
    ContactLog& zone = MakeTrigger();
    // The box spans 0.25 to 0.75 in x, wholly inside the zone, so the overlap exists from the
    // first step on.
    GameObject& other = Make("box", {0.5f, 0.0f, 0.0f});
    GetParam().build(*this, other);
    ContactLog& otherProbe = AddProbe(other);
    Step(4);
    // The step that brings the enter brings no stay: four steps make one enter and three stays.
    // Both sides hear of the contact, each with the other's name, even if neither has a body.
    EXPECT_THAT(zone.calls, ElementsAre("enter:box", "stay:box", "stay:box", "stay:box"));
    EXPECT_THAT(otherProbe.calls, ElementsAre("enter:zone", "stay:zone", "stay:zone", "stay:zone"));
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerOverlapTest,
    ::testing::Values(OtherKind{"StaticCollider",
                                [](auto& t, GameObject& o) {
                                    static_cast<TriggerOverlapTest&>(t).Box(o, false);
                                }},
                      OtherKind{"DynamicBody",
                                [](auto& t, GameObject& o) {
                                    auto& test = static_cast<TriggerOverlapTest&>(t);
                                    test.Box(o, false);
                                    test.Body(o, false);
                                }},
                      OtherKind{"KinematicBody",
                                [](auto& t, GameObject& o) {
                                    auto& test = static_cast<TriggerOverlapTest&>(t);
                                    test.Box(o, false);
                                    test.Body(o, true);
                                }},
                      OtherKind{"SleepingBody",
                                [](auto& t, GameObject& o) {
                                    auto& test = static_cast<TriggerOverlapTest&>(t);
                                    test.Box(o, false);
                                    // Put to sleep before the first step; a sleeping body must be
                                    // met by the trigger just as a moving one is.
                                    test.Body(o, false).Sleep();
                                }},
                      OtherKind{"OtherTrigger",
                                [](auto& t, GameObject& o) {
                                    static_cast<TriggerOverlapTest&>(t).Box(o, true);
                                }}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerContactTest, BodyMovingThroughGetsEnterThenExit) {
    ContactLog& zone = MakeTrigger();
    GameObject& box = Make("box", {-3.0f, 0.0f, 0.0f});
    AddBox(box, Vector3(0.5f));
    AddBody(box, false).SetVelocity({5.0f, 0.0f, 0.0f});
    // Sixty steps at 0.1 m each carry the box from -3 to 3. It touches the zone while its centre
    // is between -1.25 and 1.25, so it has left well before the end.
    Step(60);
    ASSERT_FALSE(zone.calls.empty());
    EXPECT_EQ(zone.calls.front(), "enter:box");
    EXPECT_EQ(zone.calls.back(), "exit:box");
    // The first and last entries alone would not show a contact that broke off and began again on
    // the way through.
    EXPECT_EQ(std::count(zone.calls.begin(), zone.calls.end(), "enter:box"), 1);
    EXPECT_EQ(std::count(zone.calls.begin(), zone.calls.end(), "exit:box"), 1);
}

// A trigger that has rested alone for long, then is placed over a resting collider and a
// sleeping body, meets both in the next step.
TEST_F(TriggerContactTest, ZoneLongAtRestMeetsWhatItIsPlacedOver) {
    ContactLog& zone = MakeTrigger("zone", {10.0f, 0.0f, 0.0f});
    AddBox(Make("wall", {0.5f, 0.0f, 0.0f}), Vector3(0.5f));
    GameObject& sleeper = Make("sleeper", {-0.5f, 0.0f, 0.0f});
    AddBox(sleeper, Vector3(0.5f));
    engine::Rigidbody& body = AddBody(sleeper, false);
    // Long enough for the zone and the wall to count as resting, so the later meeting cannot rely
    // on them still being looked at.
    Step(40);
    body.Sleep();
    Step();
    // Preconditions of the test: if the zone had met something already, or the body were awake,
    // the next step would prove nothing about resting pairs.
    ASSERT_THAT(zone.calls, IsEmpty());
    ASSERT_TRUE(body.IsSleeping());
    zone.object->transform().SetPosition(Vector3(0.0f));
    Step();
    // Both contacts begin in the same step and their order is left open here, so the log is sorted
    // before it is compared.
    std::sort(zone.calls.begin(), zone.calls.end());
    EXPECT_THAT(zone.calls, ElementsAre("enter:sleeper", "enter:wall"));
}

TEST_F(TriggerContactTest, ObjectOutsideGetsNothing) {
    ContactLog& zone = MakeTrigger();
    // Its near face is at 1.6 - 0.25 = 1.35, which leaves a gap of 0.35 m to the zone.
    AddBox(Make("box", {1.6f, 0.0f, 0.0f}), Vector3(0.5f));
    Step(3);
    EXPECT_THAT(zone.calls, IsEmpty());
}

// ---- long overlaps at rest -----------------------------------------------------------------

// A long thin bar, turned by 35 degrees about z, passes through a small box; turned by -35 it
// lies clear of the box while their bounding boxes still overlap. One of the two is the zone.
struct RestCase {
    const char* name;
    bool barIsZone;       // else the small box is
    bool otherIsTrigger;  // the one that is not the zone
    bool turnParent;      // turn the bar's parent instead of the bar
    Strings afterTurningAway;
};

class TriggerRestTest : public TriggerContactTest,
                        public ::testing::WithParamInterface<RestCase> {};

// What lies still is not looked at again, so a trigger and a collider resting together for long
// must still notice the first step in which either turns away, itself or with its parent.
TEST_P(TriggerRestTest, LongOverlapEndsAndComesBackWhenOneTurns) {
    const RestCase& row = GetParam();
    GameObject& barHolder = Make("barHolder", Vector3(0.0f));
    // Whichever of the two is the zone bears that name and the probe, and the other is called
    // "box", so the same expected calls fit both arrangements.
    GameObject& bar = barHolder.CreateChild(row.barIsZone ? "zone" : "box");
    AddBox(bar, {4.0f, 0.2f, 0.2f}, row.barIsZone || row.otherIsTrigger);
    // At 35 degrees the bar's axis passes about 0.04 m from the cube's centre; at -35 it is about
    // 1.7 m away. The bar's bounding box still reaches 1.70 in x and 1.23 in y, over the cube's
    // lower corner at (1.25, 0.75), so only the real shapes can tell that the contact is over.
    GameObject& cube = Make(row.barIsZone ? "box" : "zone", {1.5f, 1.0f, 0.0f});
    AddBox(cube, Vector3(0.5f), !row.barIsZone || row.otherIsTrigger);
    ContactLog& probe = AddProbe(row.barIsZone ? bar : cube);
    // The holder and the bar turn about the same point, so either choice gives the same pose in
    // the world. What differs is whether the bar's own local transform changes.
    GameObject& turned = row.turnParent ? barHolder : bar;
    const auto turn = [&turned](float degrees) {
        turned.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    };
    turn(35.0f);
    Step(40);
    // One call per step, first the enter and then 39 stays; a pair that went quiet while resting
    // would fall short of 40.
    ASSERT_EQ(probe.calls.size(), 40u);
    EXPECT_EQ(probe.calls.back(), "stay:box");
    probe.calls.clear();
    turn(-35.0f);
    // Far more steps than the exit needs, so that a repeated exit or a late stay would show up in
    // the log.
    Step(20);
    EXPECT_EQ(probe.calls, row.afterTurningAway);
    probe.calls.clear();
    turn(35.0f);
    Step(2);
    EXPECT_THAT(probe.calls, ElementsAre("enter:box", "stay:box"));
}

// A trigger that turns sweeps from where it was, so the box it leaves is touched once more.
const Strings kSweptAway = {"stay:box", "exit:box"};
// For a turning collider that is not a trigger: the very first step after the turn already reports
// the exit.
const Strings kGone = {"exit:box"};

// What decides between the two logs is whether the turning bar is a trigger, not whether it
// carries the probe. In the last row the cube is the zone, but the bar is a trigger too, so the
// touch on leaving is still expected.
INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerRestTest,
    ::testing::Values(RestCase{"ZoneTurns", true, false, false, kSweptAway},
                      RestCase{"StaticTurns", false, false, false, kGone},
                      RestCase{"ZonesParentTurns", true, false, true, kSweptAway},
                      RestCase{"StaticsParentTurns", false, false, true, kGone},
                      RestCase{"ZoneTurnsOverATrigger", true, true, false, kSweptAway},
                      RestCase{"TriggerTurnsUnderAZone", false, true, false, kSweptAway}),
    [](const auto& info) { return info.param.name; });

// ---- leaving the world ---------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    bool zoneLeaves;  // else the box leaves
    std::function<void(engine::SceneHost&, GameObject&)> leave;
    Strings zoneCalls;
    Strings boxCalls;
};

class TriggerLeaveTest : public TriggerContactTest,
                         public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, ExitGoesToTheSideStillActive) {
    const LeaveCase& row = GetParam();
    ContactLog& zone = MakeTrigger();
    GameObject& box = Make("box", {0.5f, 0.0f, 0.0f});
    AddBox(box, Vector3(0.5f));
    ContactLog& boxProbe = AddProbe(box);
    // The overlap must have been reported before either side leaves, otherwise there would be no
    // contact to end.
    Step();
    // Three more steps follow this, so the logs also show that nothing comes after the exit.
    row.leave(host, row.zoneLeaves ? *zone.object : box);
    Step(3);
    EXPECT_EQ(zone.calls, row.zoneCalls);
    EXPECT_EQ(boxProbe.calls, row.boxCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerLeaveTest,
    ::testing::Values(LeaveCase{"OtherSwitchedOff",
                                false,
                                [](engine::SceneHost&, GameObject& o) { o.SetActive(false); },
                                {"enter:box", "exit:box"},
                                {"enter:zone"}},
                      LeaveCase{"TriggerSwitchedOff",
                                true,
                                [](engine::SceneHost&, GameObject& o) { o.SetActive(false); },
                                {"enter:box"},
                                {"enter:zone", "exit:zone"}},
                      LeaveCase{"ColliderDisabled",
                                false,
                                [](engine::SceneHost&, GameObject& o) {
                                    // Only the collider goes; the object and its probe stay
                                    // active. The expected log still gives the box no exit, so it
                                    // is losing the collider that ends its calls.
                                    o.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                                },
                                {"enter:box", "exit:box"},
                                {"enter:zone"}},
                      LeaveCase{"TriggerDestroyed",
                                true,
                                [](engine::SceneHost& h, GameObject& o) { h.Destroy(o); },
                                {"enter:box"},
                                {"enter:zone", "stay:zone", "exit:zone"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerContactTest, DestroyedOtherGivesExitAndNothingAfter) {
    ContactLog& zone = MakeTrigger();
    GameObject& box = Make("box", {0.5f, 0.0f, 0.0f});
    AddBox(box, Vector3(0.5f));
    Step();
    host.Destroy(box);
    Step(3);
    // Destroy takes effect at the end of the frame: the step in it still sees the box.
    EXPECT_THAT(zone.calls, ElementsAre("enter:box", "stay:box", "exit:box"));
}

TEST_F(TriggerContactTest, SwitchedBackOnComesBackWithItsSettings) {
    ContactLog& zone = MakeTrigger();
    Step();
    // The box is added while the zone is off, so the enter can only come from the step after its
    // return. It also shows that the zone comes back as a trigger and not as a solid box.
    zone.object->SetActive(false);
    Step();
    GameObject& box = Make("box", {0.5f, 0.0f, 0.0f});
    AddBox(box, Vector3(0.5f));
    zone.object->SetActive(true);
    Step();
    EXPECT_THAT(zone.calls, ElementsAre("enter:box"));
    EXPECT_TRUE(zone.object->GetComponent<engine::BoxCollider>()->isTrigger());
}

// ---- handlers that change the scene --------------------------------------------------------

struct HandlerCase {
    const char* name;
    // Run by the zone's probe when "first" enters; `first` and `zone` are the two objects.
    std::function<void(engine::SceneHost&, GameObject& zone, GameObject& first)> act;
    Strings zoneCalls;   // over two steps
    Strings firstCalls;  // what the first box's own probe got
};

class TriggerHandlerTest : public TriggerContactTest,
                           public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(TriggerHandlerTest, HandlerMayChangeTheSceneDuringDelivery) {
    const HandlerCase& row = GetParam();
    ContactLog& zone = MakeTrigger();
    GameObject& first = Make("first", {0.5f, 0.0f, 0.0f});
    AddBox(first, Vector3(0.5f));
    // The zone hears of the contact before this probe does. If the handler switches off or
    // destroys the first box, the box's own enter is therefore never delivered and its log stays
    // empty.
    ContactLog& firstProbe = AddProbe(first);
    // The second box shows whether the rest of the step survives the change: its enter still
    // arrives when the first box is removed or moved, but not when the zone removes itself.
    GameObject& second = Make("second", {-0.5f, 0.0f, 0.0f});
    AddBox(second, Vector3(0.5f));
    // Runs the change for the first box only, so that the second contact does not set it off
    // again. The captured references point to locals of this test, which outlive the steps below.
    zone.onEnter = [this, &row, &first](engine::Component& self, engine::Collider& other) {
        if (&other.gameObject() == &first) {
            row.act(host, self.gameObject(), first);
        }
    };
    Step(2);
    EXPECT_EQ(zone.calls, row.zoneCalls);
    EXPECT_EQ(firstProbe.calls, row.firstCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerHandlerTest,
    ::testing::Values(
        HandlerCase{
            "SwitchesOffWhatItTouched",
            [](engine::SceneHost&, GameObject&, GameObject& first) { first.SetActive(false); },
            {"enter:first", "enter:second", "exit:first", "stay:second"},
            {}},
        HandlerCase{"DestroysWhatItTouched",
                    [](engine::SceneHost& h, GameObject&, GameObject& first) { h.Destroy(first); },
                    {"enter:first", "enter:second", "exit:first", "stay:second"},
                    {}},
        HandlerCase{
            "SwitchesItselfOff",
            [](engine::SceneHost&, GameObject& zone, GameObject&) { zone.SetActive(false); },
            {"enter:first"},
            {}},
        HandlerCase{"DestroysItself",
                    [](engine::SceneHost& h, GameObject& zone, GameObject&) { h.Destroy(zone); },
                    {"enter:first"},
                    {"enter:zone", "exit:zone"}},
        HandlerCase{"MovesWhatItTouchedAway",
                    [](engine::SceneHost&, GameObject&, GameObject& first) {
                        // The contact was already found in this step, so the first box still gets
                        // its enter although it now stands far away. The next step sees the new
                        // position and sends the exit to both sides.
                        first.transform().SetPosition({10.0f, 0.0f, 0.0f});
                    },
                    {"enter:first", "enter:second", "exit:first", "stay:second"},
                    {"enter:zone", "exit:zone"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
