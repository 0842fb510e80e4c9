/*
 * Checks how a scene host creates, finds, reloads, copies and destroys objects with their
 * components. The tests build small object trees on the fixture's host, change them and call
 * Step() where an effect waits for the end of the frame. Markers carry a number, so a search
 * result shows which component was found. Where a component may disappear, a Ref is held instead
 * of a plain pointer, since it can be asked afterwards.
 */
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Marker : public engine::Component {
public:
    // The default value lets LabelledMarker, which declares no constructor, be added without
    // arguments.
    explicit Marker(int value = 0) : value(value) {}
    int value;
};

class SceneTest : public testing_support::SceneFixture {};

TEST_F(SceneTest, DestroyMarksAtOnceAndRemovesAtEndOfFrame) {
    GameObject& parent = host.CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Marker>(7);
    engine::Ref<Marker> marker(child.GetComponent<Marker>());
    // Destroying the parent marks the child as well. From here on searches must pass over the
    // child's marker, although references to it hold until Step() removes both objects.
    host.Destroy(parent);

    EXPECT_TRUE(child.isMarkedForDestroy());
    EXPECT_TRUE(marker) << "still there until the end of the frame";
    EXPECT_EQ(host.FindObjectOfType<Marker>(), nullptr) << "find skips marked objects";
    Step();
    EXPECT_FALSE(marker);
    EXPECT_EQ(host.objectCount(), 0u);
}

TEST_F(SceneTest, FindByTypeSearchesInCreationOrderAndSkipsInactive) {
    GameObject& first = host.CreateObject("first");
    first.AddComponent<Marker>(1);
    host.CreateObject("second").AddComponent<Marker>(2);
    EXPECT_EQ(host.FindObjectOfType<Marker>()->value, 1);
    first.SetActive(false);
    EXPECT_EQ(host.FindObjectOfType<Marker>()->value, 2);
    // The argument true brings inactive objects back into the search, so the older marker 1 comes
    // first again.
    EXPECT_EQ(host.FindObjectOfType<Marker>(true)->value, 1);
    std::vector<Marker*> active;
    std::vector<Marker*> all;
    host.FindObjectsOfType(active);
    host.FindObjectsOfType(all, true);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->value, 2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->value, 1);

    // By name as well: the same order, without the switched-off and the destroyed.
    host.CreateObject("first").AddComponent<Marker>(3);
    GameObject& doomed = host.CreateObject("first");
    doomed.AddComponent<Marker>(4);
    host.CreateObject("other").AddComponent<Marker>(5);
    host.CreateObject("first").AddComponent<Marker>(6);
    // There is no Step() after this, so the doomed object still exists during the searches and has
    // to be left out by its mark alone.
    engine::Destroy(doomed);
    const auto values = [](const std::vector<Marker*>& markers) {
        std::vector<int> found;
        for (const Marker* marker : markers) {
            found.push_back(marker->value);
        }
        return found;
    };
    std::vector<Marker*> named;
    std::vector<Marker*> namedAll;
    host.FindNamedObjectsOfType(named, "first");
    host.FindNamedObjectsOfType(namedAll, "first", true);
    // Of the markers 1, 3, 4, 5 and 6, the first is on an inactive object, 4 is marked for
    // destruction and 5 has another name, which leaves 3 and 6. Asking for inactive ones adds 1
    // but never 4.
    EXPECT_EQ(values(named), (std::vector<int>{3, 6}));
    EXPECT_EQ(values(namedAll), (std::vector<int>{1, 3, 6}));
}

// Each N gives a separate component type, a cheap way to ask one object for many types.
template <int N>
class Numbered : public engine::Component {};

// An interface beside the component base, so the component sits at an offset from it.
class Labelled {
public:
    virtual ~Labelled() = default;
    int label = 5;
};

class LabelledMarker : public Marker, public Labelled {};

TEST_F(SceneTest, GetComponentAnswersStayRightAsTypesAreAskedAndComponentsJoin) {
    GameObject& object = host.CreateObject("object");
    // These questions come before any component exists. If the object remembers the answer "none",
    // it has to drop it when a matching component joins, which the loop below checks.
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetComponent<Labelled>(), nullptr);
    auto& first = object.AddComponent<Numbered<1>>();
    EXPECT_EQ(object.GetComponent<Numbered<1>>(), &first);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr) << "a none asked before stays none";
    auto& marker = object.AddComponent<LabelledMarker>();
    auto& second = object.AddComponent<Numbered<2>>();
    // More types than the lookups it keeps, each asked twice in turn.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object.GetComponent<Marker>(), &marker) << "a none asked before a join";
        EXPECT_EQ(object.GetComponent<LabelledMarker>(), &marker);
        // The Labelled part lies at another address than the component itself, so the pointer has
        // to be adjusted for the type asked for. Reading label through it next would show a wrong
        // offset.
        EXPECT_EQ(object.GetComponent<Labelled>(), static_cast<Labelled*>(&marker));
        EXPECT_EQ(object.GetComponent<Labelled>()->label, 5);
        EXPECT_EQ(object.GetComponent<const Marker>(), &marker);
        EXPECT_EQ(object.GetComponent<Numbered<1>>(), &first);
        EXPECT_EQ(object.GetComponent<Numbered<2>>(), &second);
        EXPECT_EQ(object.GetComponent<Numbered<3>>(), nullptr);
        // Every component matches the base type, so the answer depends on the order of adding
        // alone, and Numbered<1> was added first.
        EXPECT_EQ(object.GetComponent<engine::Component>(), &first) << "the first one added";
    }
    GameObject& other = host.CreateObject("other");
    EXPECT_EQ(other.GetComponent<Marker>(), nullptr) << "answers belong to their own object";
}

TEST_F(SceneTest, ComponentSearchesWalkParentsAndChildren) {
    GameObject& root = host.CreateObject("root");
    root.AddComponent<Marker>(1);
    GameObject& middle = root.CreateChild("middle");
    GameObject& leaf = middle.CreateChild("leaf");
    leaf.AddComponent<Marker>(3);
    // Both searches begin at the object itself: leaf finds its own 3 and not the 1 on root. The
    // middle object has no marker, so it finds 1 upwards and 3 downwards.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->value, 3);
    EXPECT_EQ(middle.GetComponentInParent<Marker>()->value, 1);
    EXPECT_EQ(middle.GetComponentInChildren<Marker>()->value, 3);
    leaf.SetActive(false);
    // With leaf inactive, nothing below middle counts until inactive objects are asked for.
    EXPECT_EQ(middle.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Marker>(true)->value, 3);
}

TEST_F(SceneTest, ReloadKeepsPersistentObjectsAndRebuildsTheRest) {
    int builds = 0;
    host.RegisterScene("game", [&](engine::SceneHost& scene) {
        ++builds;
        GameObject& keeper = scene.CreateObject("keeper");
        keeper.AddComponent<Recorder>(journal, "keeper" + std::to_string(builds));
        scene.CreateObject("level").AddComponent<Marker>(builds);
        // Only the keeper of the first build is made persistent. The second build makes another
        // one, an ordinary object of the scene, so both exist after the reload.
        if (builds == 1) {
            scene.DontDestroyOnLoad(keeper);
        }
    });
    // The immediate load runs the builder inside the call, so the searches on the next lines
    // already find its objects.
    ASSERT_TRUE(host.LoadSceneImmediately("game"));
    engine::Ref<Marker> firstLevel(host.FindObjectOfType<Marker>());
    engine::Ref<Recorder> persistentKeeper(host.FindObjectOfType<Recorder>());
    Step();
    // Drops what the first build and its first frame recorded, leaving just the entries from the
    // reload onwards.
    journal.clear();

    ASSERT_TRUE(host.LoadScene("game"));
    EXPECT_TRUE(firstLevel) << "a load waits for the end of the frame";
    Step();

    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(firstLevel);
    EXPECT_EQ(host.FindObjectOfType<Marker>()->value, 2);
    // The persistent keeper survives and is found before the copy the reload brought.
    ASSERT_TRUE(persistentKeeper);
    EXPECT_EQ(host.FindObjectOfType<Recorder>(), persistentKeeper.Get());
    EXPECT_EQ(host.objectCount(), 3u);  // keeper1 + keeper2 + level
    const Journal expectedTail = {"keeper2:Awake", "keeper2:OnEnable"};
    ASSERT_GE(journal.size(), 2u);
    // Only the tail is compared, since other entries may come before it. The new keeper is built
    // at the end of the frame, so within this Step() it is woken and enabled, and nothing is
    // recorded after that.
    EXPECT_EQ(Journal(journal.end() - 2, journal.end()), expectedTail);
    EXPECT_EQ(host.activeSceneName(), "game");
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(host.LoadScene("nowhere"));
    EXPECT_FALSE(host.LoadSceneImmediately("nowhere"));
}

TEST_F(SceneTest, TemplateStaysOutsideTheSceneAndCopiesMatchIt) {
    int built = 0;
    engine::Prefab prefab("probe", [&](GameObject& root) {
        ++built;
        root.AddComponent<Marker>(5);
        root.CreateChild("head").AddComponent<Marker>(6);
    });
    // Builds the tree once as a template. Searches on the host must not find its markers, although
    // they are ordinary components.
    GameObject& templ = prefab.Template();
    EXPECT_TRUE(templ.isTemplate());
    EXPECT_EQ(host.FindObjectOfType<Marker>(), nullptr);

    const Marker& templateHead = *templ.transform().GetChild(0).gameObject().GetComponent<Marker>();
    // Instantiating a component deep in the template copies the whole tree and returns its
    // counterpart in the copy: the head with 6, below a new root named "probe". The builder runs a
    // second time for this, so built ends at 2.
    Marker& copyHead = engine::Instantiate(templateHead);
    EXPECT_EQ(copyHead.value, 6);
    EXPECT_FALSE(copyHead.gameObject().isTemplate());
    EXPECT_EQ(copyHead.transform().parent()->gameObject().name, "probe");
    EXPECT_EQ(built, 2);
}

TEST_F(SceneTest, ReparentingKeepsWorldPose) {
    GameObject& parent = host.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    // The quarter turn makes the local position differ from a mere subtraction of the parent's
    // position, so keeping the world pose takes the rotation into account as well.
    parent.transform().SetRotation(engine::math::Euler(0, 90, 0));
    GameObject& child = host.CreateObject("child");
    child.transform().SetPosition({1, 2, 3});
    child.transform().SetParent(&parent.transform());
    const engine::Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 3.0f, 1e-4f);
    parent.transform().SetPosition({20, 0, 0});
    // The parent moved from x 10 to x 20, and the child follows by the same 10, from 1 to 11.
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-4f);
    // An object cannot become its own ancestor.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

}  // namespace
