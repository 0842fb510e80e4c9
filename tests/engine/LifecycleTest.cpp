/*
 * Pins down the order in which a scene calls its components, from Awake to OnDestroy. Each
 * scenario builds objects on the fixture's host and steps frames, while Recorder components write
 * "label:Method" into a shared journal; the test then compares the whole journal, so an extra,
 * missing or misplaced call fails it. Scenarios that care only about later frames clear the
 * journal after setting up. Hooks such as onStart and onUpdate let a scenario change the scene in
 * the middle of a walk.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Declared early because the two types need each other: the case holds a function taking the
// fixture, and the fixture takes the case as its parameter.
class LifecycleOrderTest;

// Takes no frame calls: the host stops calling it, which must not silence its neighbours.
struct Quiet : engine::Component {};

struct LifecycleCase {
    const char* name;
    // Gets the fixture as an argument, since a lambda in the table below is no member of it.
    std::function<void(LifecycleOrderTest&)> act;
    Journal expected;
};

// Scenarios that start from an empty scene; each acts, then the journal is compared.
class LifecycleOrderTest : public testing_support::SceneFixture,
                           public ::testing::WithParamInterface<LifecycleCase> {
public:
    // On an active object the component wakes inside AddComponent, so Awake and OnEnable are
    // already in the journal when this returns. The label names both the object and its journal
    // entries.
    Recorder& MakeRecorded(const std::string& label, engine::Transform* parent = nullptr) {
        GameObject& object = host.CreateObject(label, parent);
        return object.AddComponent<Recorder>(journal, label);
    }
    using SceneFixture::Step;
    engine::SceneHost& Host() { return host; }
    Journal& Log() { return journal; }
};

TEST_P(LifecycleOrderTest, CallsComeInOrder) {
    GetParam().act(*this);
    EXPECT_EQ(journal, GetParam().expected);
}

// Within a step, each kind of call goes through all objects before the next kind begins: Start,
// FixedUpdate, Update, LateUpdate. Two objects therefore give "a:Update", "b:Update",
// "a:LateUpdate", "b:LateUpdate", and not all of a's calls first. Objects go in order of creation,
// and components in the order they were added.
const LifecycleCase kLifecycleCases[] = {
    {"AddedComponentWakesAtOnceAndStartsNextFrame",
     [](LifecycleOrderTest& t) {
         t.MakeRecorded("a");
         t.Step();
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
      "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"ComponentAddedBesideQuietOnesTakesEveryFrameCall",
     [](LifecycleOrderTest& t) {
         GameObject& object = t.Host().CreateObject("a");
         object.AddComponent<Quiet>();
         // Two frames pass with nothing but a quiet component, so the host has had time to stop
         // calling this object before the recorder arrives.
         t.Step();
         t.Step();
         object.AddComponent<Recorder>(t.Log(), "a");
         object.AddComponent<Quiet>();
         t.Step();
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
      "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    // Past the first eight components, whose frame calls the object keeps in itself.
    {"ComponentsPastTheEighthTakeTheirCallsToo",
     [](LifecycleOrderTest& t) {
         GameObject& object = t.Host().CreateObject("o");
         // Fills the first eight places, which makes "a" the ninth component and "b" the eleventh,
         // with a quiet one between them.
         for (int i = 0; i < 8; ++i) {
             object.AddComponent<Quiet>();
         }
         object.AddComponent<Recorder>(t.Log(), "a");
         object.AddComponent<Quiet>();
         Recorder& b = object.AddComponent<Recorder>(t.Log(), "b");
         t.Step();
         // OnDisable is logged at once, before the step, and from then on "a" alone is called.
         b.SetEnabled(false);
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:FixedUpdate",
      "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "b:OnDisable",
      "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"QuietObjectGivenAFrameComponentLaterKeepsItsPlaceInTheOrder",
     [](LifecycleOrderTest& t) {
         GameObject& older = t.Host().CreateObject("a");
         older.AddComponent<Quiet>();
         t.MakeRecorded("b");
         t.Step();
         // Drops the first frame, so the journal begins with the late component's Awake. Although
         // "b" has been running longer, "a" comes first in each walk because its object is older.
         t.Log().clear();
         older.AddComponent<Recorder>(t.Log(), "a");
         t.Step();
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
      "a:LateUpdate", "b:LateUpdate", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
      "a:LateUpdate", "b:LateUpdate"}},
    {"SwitchOffAndOnAgainCallsDisableAndEnableOnly",
     [](LifecycleOrderTest& t) {
         Recorder& a = t.MakeRecorded("a");
         t.Step();
         a.gameObject().SetActive(false);
         a.gameObject().SetActive(false);  // no change, no call
         t.Step();
         a.gameObject().SetActive(true);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
      "a:OnDisable", "a:OnEnable"}},
    // The walk sees a neighbour's switch at once: off before its turn, it is passed over; on
    // again (started already), it is called in the same walk.
    {"NeighbourSwitchedInAnUpdateIsCalledAsItIsThen",
     [](LifecycleOrderTest& t) {
         GameObject& object = t.Host().CreateObject("o");
         Recorder& a = object.AddComponent<Recorder>(t.Log(), "a");
         Recorder& b = object.AddComponent<Recorder>(t.Log(), "b");
         t.Step();
         t.Log().clear();
         // Switching b off costs it this frame's Update and LateUpdate. In the next frame it is
         // still off during FixedUpdate, then a's Update switches it on just before its turn, so
         // it gets Update and LateUpdate but no second Start.
         a.onUpdate = [&b](Recorder&) { b.SetEnabled(false); };
         t.Step();
         a.onUpdate = [&b](Recorder&) { b.SetEnabled(true); };
         t.Step();
     },
     {"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:OnDisable", "a:LateUpdate", "a:FixedUpdate",
      "a:Update", "b:OnEnable", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
    // Switched on by a later object's Update, the earlier one waits for the next walk; the
    // walk neither calls the later one twice nor passes over the one after it. Destroyed and
    // switched-off neighbours between them leave no hole in the order.
    {"NeighbourSwitchedOnBehindTheWalkWaitsForTheNextOne",
     [](LifecycleOrderTest& t) {
         Recorder& a = t.MakeRecorded("a");
         Recorder& gone = t.MakeRecorded("gone");
         Recorder& off = t.MakeRecorded("off");
         Recorder& b = t.MakeRecorded("b");
         t.MakeRecorded("c");
         t.Step();
         a.SetEnabled(false);
         off.gameObject().SetActive(false);
         engine::Destroy(gone.gameObject());
         // Lets the destruction finish and the switches settle, so their calls fall before the
         // clear and the journal shows only the two frames that follow.
         t.Step();
         t.Log().clear();
         // The Update walk has already passed a, so a gets only OnEnable during it. The LateUpdate
         // walk starts afterwards and does include a, which is why "a:LateUpdate" appears in the
         // same frame.
         b.onUpdate = [&a](Recorder&) { a.SetEnabled(true); };
         t.Step();
         b.onUpdate = nullptr;
         t.Step();
     },
     {"b:FixedUpdate", "c:FixedUpdate", "b:Update", "a:OnEnable", "c:Update", "a:LateUpdate",
      "b:LateUpdate", "c:LateUpdate", "a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "a:Update",
      "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}},
    // What a Start makes, on its own object or a new one, starts in the next frame.
    {"ComponentsMadeByAStartStartInTheNextFrame",
     [](LifecycleOrderTest& t) {
         Recorder& a = t.MakeRecorded("a");
         t.MakeRecorded("b");
         // Both new components wake in the middle of a's Start, before b's Start, but get no frame
         // calls in that frame. In the next one they start first, then "own" runs right after "a",
         // as it sits on the same object, and "new" runs last.
         a.onStart = [&t](Recorder& self) {
             self.gameObject().AddComponent<Recorder>(t.Log(), "own");
             t.MakeRecorded("new");
             self.onStart = nullptr;
         };
         t.Step();
         t.Step();
     },
     {"a:Awake",       "a:OnEnable",      "b:Awake",        "b:OnEnable",    "a:Start",
      "own:Awake",     "own:OnEnable",    "new:Awake",      "new:OnEnable",  "b:Start",
      "a:FixedUpdate", "b:FixedUpdate",   "a:Update",       "b:Update",      "a:LateUpdate",
      "b:LateUpdate",  "own:Start",       "new:Start",      "a:FixedUpdate", "own:FixedUpdate",
      "b:FixedUpdate", "new:FixedUpdate", "a:Update",       "own:Update",    "b:Update",
      "new:Update",    "a:LateUpdate",    "own:LateUpdate", "b:LateUpdate",  "new:LateUpdate"}},
    {"ParentSwitchOffReachesChildren",
     [](LifecycleOrderTest& t) {
         Recorder& parent = t.MakeRecorded("p");
         t.MakeRecorded("c", &parent.transform());
         // One call disables the parent first, then the child. No frame is stepped, so neither
         // starts.
         parent.gameObject().SetActive(false);
     },
     {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:OnDisable", "c:OnDisable"}},
    {"InactiveObjectWakesWhenFirstSwitchedOn",
     [](LifecycleOrderTest& t) {
         GameObject& object = t.Host().CreateObject("a");
         // Has to come before AddComponent, which would otherwise wake the component at once. The
         // first step then logs nothing, as the component is neither awake nor started.
         object.SetActive(false);
         object.AddComponent<Recorder>(t.Log(), "a");
         t.Step();
         object.SetActive(true);
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"DestroyedObjectIsDisabledThenDestroyedAtEndOfFrame",
     [](LifecycleOrderTest& t) {
         Recorder& a = t.MakeRecorded("a");
         // Marks the object during its own Update; OnDisable and OnDestroy follow when that frame
         // ends. The second step shows that nothing is called afterwards.
         a.onUpdate = [](Recorder& self) { engine::Destroy(self.gameObject()); };
         t.Step();
         t.Step();
     },
     // LateUpdate is skipped once the object is marked.
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:OnDisable",
      "a:OnDestroy"}},
    {"DisabledComponentWakesButIsNotEnabledOrStarted",
     [](LifecycleOrderTest& t) {
         GameObject& object = t.Host().CreateObject("a");
         object.SetActive(false);
         Recorder& a = object.AddComponent<Recorder>(t.Log(), "a");
         a.SetEnabled(false);
         object.SetActive(true);
         // Must log no frame calls: a Start here would put a second round of updates in the
         // journal. OnEnable and Start wait for SetEnabled(true) and the step after it.
         t.Step();
         a.SetEnabled(true);
         t.Step();
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"PrefabTreeWakesOnlyOnceWholeTreeExists",
     [](LifecycleOrderTest& t) {
         // The builder adds the recorder before it logs "built root", yet root's Awake comes
         // later: components stay asleep until the builder has returned. A component can therefore
         // look for its children in Awake.
         engine::Prefab prefab("tree", [&t](GameObject& root) {
             root.AddComponent<Recorder>(t.Log(), "root");
             t.Log().push_back("built root");
             root.CreateChild("child").AddComponent<Recorder>(t.Log(), "child");
         });
         t.Host().Instantiate(prefab);
     },
     {"built root", "root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}},
};

}  // namespace

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleOrderTest, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });
