/*
 * Checks that world poses, parent links and version stamps stay right while a small tree changes:
 * root holds middle and sibling, middle holds leaf, and other stands apart. Expected world values
 * are recomputed from the local poses by recursion up the parents, so no cached world value feeds
 * the expectation. Some tests read the leaf between changes and one deliberately piles changes up
 * unread, since stale caches depend on that order. Case lists are cumulative within a test: a case
 * starts from the tree its predecessor left, so reordering them changes what is expected.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::math::Euler;

namespace {

// An absolute bound for each component, not a relative one, so much larger coordinates would need
// a wider value to absorb float rounding.
constexpr float kTolerance = 1e-4f;

// The world matrix composed by hand from the local poses, root first.
glm::mat4 ComposedMatrix(const Transform& transform) {
    // Scaling the columns of the rotation matrix gives rotation times scale, and the fourth column
    // then adds the translation. A point is therefore scaled first, then turned, then moved.
    glm::mat4 local = glm::mat4_cast(transform.localRotation());
    local[0] *= transform.localScale().x;
    local[1] *= transform.localScale().y;
    local[2] *= transform.localScale().z;
    local[3] = glm::vec4(transform.localPosition(), 1.0f);
    // The parent's matrix stands on the left because a point passes through the child's local pose
    // first.
    return transform.parent() == nullptr ? local : ComposedMatrix(*transform.parent()) * local;
}

// Multiplies the quaternions directly instead of extracting the turn from the matrix: an unevenly
// scaled parent above a turned child shears the matrix, and its columns are then no longer a plain
// rotation.
Quaternion ComposedRotation(const Transform& transform) {
    return transform.parent() == nullptr
               ? transform.localRotation()
               : ComposedRotation(*transform.parent()) * transform.localRotation();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Reads every world value of the transform (filling any cache) and checks it against the
// chain composed by hand.
void ExpectWorldMatchesChain(const Transform& transform, const std::string& what) {
    const glm::mat4 matrix = ComposedMatrix(transform);
    ExpectNear(transform.position(), Vector3(matrix[3]), what + ": position");
    const Vector3 point(0.3f, -1.2f, 2.5f);
    // An off-axis point with three different coordinates brings rotation and scale into play,
    // which the origin used for the position check would not show.
    ExpectNear(transform.TransformPoint(point), Vector3(matrix * glm::vec4(point, 1.0f)),
               what + ": point");
    // The round trip needs a chain without a zero scale, because a flattened axis cannot be
    // recovered from the world point.
    ExpectNear(transform.InverseTransformPoint(Vector3(matrix * glm::vec4(point, 1.0f))), point,
               what + ": inverse point");
    const Quaternion rotation = ComposedRotation(transform);
    // A quaternion and its negation are the same rotation, so their dot product may be 1 or -1.
    // The absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(transform.rotation(), rotation)), 1.0f, kTolerance)
        << what << ": rotation";
    ExpectNear(transform.forward(), rotation * Vector3(0, 0, 1), what + ": forward");
    const glm::mat4 cached = transform.localToWorldMatrix();
    // Columns 0 to 2 hold the turned and scaled axes and column 3 the translation. The conversion
    // to three components leaves the bottom row out of the comparison.
    for (int column = 0; column < 4; ++column) {
        ExpectNear(Vector3(cached[column]), Vector3(matrix[column]), what + ": matrix");
    }
}

class TransformTest : public testing_support::SceneFixture {
protected:
    // The base fixture is built before these initialisers run, so the host is ready for them. The
    // sibling keeps its default pose.
    TransformTest()
        : root(host.CreateObject("root")),
          middle(root.CreateChild("middle")),
          leaf(middle.CreateChild("leaf")),
          sibling(root.CreateChild("sibling")),
          other(host.CreateObject("other")) {
        root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        middle.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        middle.transform().SetLocalRotation(Euler(10.0f, 20.0f, 30.0f));
        leaf.transform().SetLocalPosition({0.5f, 0.0f, 2.0f});
        other.transform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
        other.transform().SetLocalRotation(Euler(0.0f, 90.0f, 0.0f));
    }

    // Members are initialised in the order declared here, not in the order of the initialiser
    // list. Middle needs root, and leaf needs middle, so this order must stay.
    GameObject& root;
    GameObject& middle;
    GameObject& leaf;
    GameObject& sibling;
    GameObject& other;
};

// Each change is made after the leaf's world values were read, so a cache that a change did not
// reach would show its stale values.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveAndAtTheTransform) {
    struct Change {
        std::string name;
        std::function<void()> apply;
    };
    // Changes are applied in turn and not undone. Moving middle under other, for example, means
    // that the later turn of other has to reach the leaf through two levels.
    const std::vector<Change> changes = {
        {"root moved",
         [&] {
             root.transform().SetLocalPosition({-3.0f, 0.5f, 7.0f});
         }},
        {"root turned", [&] { root.transform().SetLocalRotation(Euler(0.0f, 45.0f, 0.0f)); }},
        {"root scaled unevenly",
         [&] {
             root.transform().SetLocalScale({2.0f, 0.5f, 1.5f});
         }},
        {"middle turned", [&] { middle.transform().SetLocalRotation(Euler(-30.0f, 5.0f, 60.0f)); }},
        {"middle scaled",
         [&] {
             middle.transform().SetLocalScale({1.0f, 3.0f, 0.25f});
         }},
        {"leaf moved",
         [&] {
             leaf.transform().SetLocalPosition({0.0f, -2.0f, 1.0f});
         }},
        {"leaf set in world",
         [&] {
             // The point is given in world space while root is turned and unevenly scaled, so the
             // local position has to be solved back through middle and root. Their scales are
             // non-zero here, which makes that possible.
             leaf.transform().SetPosition({4.0f, 4.0f, 4.0f});
         }},
        {"leaf turned in world", [&] { leaf.transform().SetRotation(Euler(0.0f, 0.0f, 90.0f)); }},
        {"middle moved under other, world kept",
         [&] { middle.transform().SetParent(&other.transform(), true); }},
        {"other turned", [&] { other.transform().SetLocalRotation(Euler(15.0f, 0.0f, 0.0f)); }},
        {"leaf moved under root, local kept",
         [&] { leaf.transform().SetParent(&root.transform(), false); }},
        {"leaf to the scene root", [&] { leaf.transform().SetParent(nullptr); }},
        {"leaf back under sibling", [&] { leaf.transform().SetParent(&sibling.transform()); }},
        {"root scaled back", [&] { root.transform().SetLocalScale(Vector3(1.0f)); }},
    };
    // The first read gives a cache something to hold, so that the first change already has a value
    // to make stale.
    ExpectWorldMatchesChain(leaf.transform(), "at first");
    for (const Change& change : changes) {
        change.apply();
        ExpectWorldMatchesChain(leaf.transform(), change.name);
        ExpectWorldMatchesChain(middle.transform(), change.name + " (middle)");
        // The chain check only proves that local and world values agree with each other. This one
        // proves that the leaf landed on the requested point.
        if (change.name == "leaf set in world") {
            ExpectNear(leaf.transform().position(), {4.0f, 4.0f, 4.0f}, change.name);
        }
    }
}

TEST_F(TransformTest, ReparentingWithTheWorldKeptKeepsTheWorldPose) {
    // A uniform scale keeps the world pose expressible as position, rotation and scale under the
    // turned new parent. An uneven one could need a shear that a local scale cannot hold.
    root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    const Vector3 position = leaf.transform().position();
    const Quaternion rotation = leaf.transform().rotation();
    leaf.transform().SetParent(&other.transform(), true);
    ExpectNear(leaf.transform().position(), position, "position");
    EXPECT_NEAR(std::abs(glm::dot(leaf.transform().rotation(), rotation)), 1.0f, kTolerance);
    // Other has scale 1, so the factor 2 inherited from root has to move into the leaf's own local
    // scale.
    ExpectNear(leaf.transform().lossyScale(), Vector3(2.0f), "scale");
}

TEST_F(TransformTest, FlattenedParentDropsTheAxisItCannotUndo) {
    // Root's zero y scale maps each point below it onto one plane, so a plain inverse would divide
    // by zero, for middle as well through its parent.
    root.transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    const Vector3 local = middle.transform().InverseTransformPoint(Vector3(0.0f));
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    // Root sits at (1, 2, 3), so this point is 3 above it in y. No local y can produce that at
    // scale 0, and the expected answer is exactly 0 rather than 3 / 0.
    EXPECT_EQ(root.transform().InverseTransformPoint({1.0f, 5.0f, 3.0f}).y, 0.0f);
}

// Versions: who gets a new stamp from which change.
TEST_F(TransformTest, AChangeStampsTheTransformAndItsDescendantsOnly) {
    struct Stamps {
        std::uint64_t pose, hierarchy, own;
    };
    const auto stampsOf = [](const GameObject& object) {
        const Transform& t = object.transform();
        return Stamps{t.poseVersion(), t.hierarchyVersion(), t.ownVersion()};
    };
    const std::vector<GameObject*> everyone = {&root, &middle, &leaf, &sibling, &other};
    struct Case {
        std::string name;
        std::function<void()> apply;
        std::vector<GameObject*> moved;     // new pose stamp
        std::vector<GameObject*> relinked;  // new hierarchy stamp
        std::vector<GameObject*> own;       // new own stamp
    };
    // The second case repeats the position set by the first, so it must stamp nothing. The last
    // one relies on middle having been moved under other, which is why middle and leaf follow
    // other there.
    const std::vector<Case> cases = {
        {"middle moved",
         [&] {
             middle.transform().SetLocalPosition({9.0f, 9.0f, 9.0f});
         },
         {&middle, &leaf},
         {},
         {&middle}},
        {"same position again",
         [&] {
             middle.transform().SetLocalPosition({9.0f, 9.0f, 9.0f});
         },
         {},
         {},
         {}},
        {"root scaled",
         [&] {
             root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
         },
         {&root, &middle, &leaf, &sibling},
         {},
         {&root}},
        {"leaf turned",
         [&] { leaf.transform().SetLocalRotation(Euler(0, 30, 0)); },
         {&leaf},
         {},
         {&leaf}},
        {"middle under other",
         [&] { middle.transform().SetParent(&other.transform()); },
         {&middle, &leaf},
         {&middle, &leaf},
         {&middle}},
        {"other moved",
         [&] {
             other.transform().SetLocalPosition({0, 0, 1});
         },
         {&other, &middle, &leaf},
         {},
         {&other}},
    };
    for (const Case& testCase : cases) {
        // The stamps of the whole tree are taken before the change, so that objects missing from a
        // list are checked for staying untouched too.
        std::vector<Stamps> before;
        for (const GameObject* object : everyone) {
            before.push_back(stampsOf(*object));
        }
        testCase.apply();
        const auto listed = [](const std::vector<GameObject*>& list, const GameObject* object) {
            return std::find(list.begin(), list.end(), object) != list.end();
        };
        for (std::size_t i = 0; i < everyone.size(); ++i) {
            const Stamps after = stampsOf(*everyone[i]);
            const std::string who = testCase.name + ": " + everyone[i]->name;
            // Both outcomes are tested: a listed object must have a greater stamp, and an unlisted
            // one must not.
            EXPECT_EQ(after.pose > before[i].pose, listed(testCase.moved, everyone[i])) << who;
            // Rules out a stamp running backwards, which the comparison above would report merely
            // as not newer.
            EXPECT_EQ(after.pose < before[i].pose, false) << who;
            EXPECT_EQ(after.hierarchy != before[i].hierarchy,
                      listed(testCase.relinked, everyone[i]))
                << who;
            EXPECT_EQ(after.own != before[i].own, listed(testCase.own, everyone[i])) << who;
        }
    }
}

// Changes made one after another with nothing read between them (bones posed root first), after
// reading only part of what the leaf caches: each must still reach the leaf's world pose and its
// versions, although the leaf is stale already when the later ones are marked.
TEST_F(TransformTest, ChangesPiledUpUnreadReachEveryDescendant) {
    struct Case {
        std::string name;
        std::function<void()> readBefore;
    };
    const std::vector<Case> cases = {
        {"nothing read", [] {}},
        {"leaf's versions read", [&] { (void)leaf.transform().poseVersion(); }},
        {"leaf's world read", [&] { (void)leaf.transform().position(); }},
        {"middle read", [&] { (void)middle.transform().rotation(); }},
    };
    // The step grows from 1 to 4 over the cases, so the poses differ each time and a setter that
    // ignores equal values still registers a change.
    float step = 0.0f;
    for (const Case& testCase : cases) {
        step += 1.0f;
        const std::uint64_t linkedBefore = leaf.transform().hierarchyVersion();
        // Changes the leaf itself first, so it is already out of date unless the read that follows
        // refreshes it.
        leaf.transform().SetLocalRotation(Euler(step, 0.0f, 0.0f));
        testCase.readBefore();
        root.transform().SetLocalPosition({step, 0.0f, 0.0f});
        middle.transform().SetLocalRotation(Euler(0.0f, 10.0f * step, 0.0f));
        // Middle was changed last, after leaf and root, so its own stamp is the newest on the
        // leaf's chain and the leaf's pose stamp must equal it.
        EXPECT_EQ(leaf.transform().poseVersion(), middle.transform().ownVersion()) << testCase.name;
        // Turning and moving change no parent link, so the hierarchy stamp stays as it was.
        EXPECT_EQ(leaf.transform().hierarchyVersion(), linkedBefore) << testCase.name;
        ExpectWorldMatchesChain(leaf.transform(), testCase.name);

        leaf.transform().SetLocalPosition({0.0f, step, 0.0f});
        testCase.readBefore();
        // Middle keeps its parent from one case to the next, so this switches it: under other in
        // the first and third cases, back under root in the second and fourth.
        const bool underRoot = middle.transform().parent() == &root.transform();
        middle.transform().SetParent(underRoot ? &other.transform() : &root.transform(), false);
        // With middle under other, this second change has to reach the leaf through the link made
        // just before it, with no read between the two.
        other.transform().SetLocalScale(Vector3(1.0f + step));
        // The relinking stamped middle, and the leaf's hierarchy stamp must carry that same
        // number. Scaling other afterwards changes a pose and leaves it alone.
        EXPECT_EQ(leaf.transform().hierarchyVersion(), middle.transform().ownVersion())
            << testCase.name;
        ExpectWorldMatchesChain(leaf.transform(), testCase.name + ", moved");
    }
}

}  // namespace
