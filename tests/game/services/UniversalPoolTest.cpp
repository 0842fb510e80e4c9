/*
 * Tests object pooling through the life of pooled copies: one is taken from UniversalPoolManager,
 * switched on by its user, and filed again when it is switched off. Queues go by the objectName on
 * a template's UniversalPoolAble, so the small prefabs built here choose their queue through that
 * name. Objects may be switched off by the test or by an ObjectLifeTime that runs out as frames
 * are stepped. The pool is reached through a static Instance, so the fixture loads a scene
 * containing one before each test, and the last tests cover what happens when that pool goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/services/ObjectLifeTime.h"
#include "game/services/UniversalPoolAble.h"
#include "game/services/UniversalPoolManager.h"
#include "support/SceneFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Returns a builder that captures its arguments by value, because it can run after this call has
// ended. Without a lifetime no ObjectLifeTime is added, and the copy stays on until a test
// switches it off.
engine::Prefab::Builder PoolAble(std::string objectName,
                                 std::optional<float> lifeTime = std::nullopt) {
    return [objectName, lifeTime](GameObject& root) {
        root.AddComponent<UniversalPoolAble>().objectName = objectName;
        if (lifeTime) {
            root.AddComponent<ObjectLifeTime>().lifeTime = *lifeTime;
        }
    };
}

// The pool is asked with the template's component, not with the prefab. The result is dereferenced
// unchecked, so the prefab must have been built with PoolAble().
const UniversalPoolAble& TemplateOf(const engine::Prefab& prefab) {
    return *prefab.Template().GetComponent<UniversalPoolAble>();
}

// A scene that holds only the pool; steps of 0.02 s.
class UniversalPoolTest : public testing_support::SceneFixture {
protected:
    // The scene is registered under a name, not just filled in, so that a test can load "Level" a
    // second time and get a new pool. The immediate load makes Instance usable from the first line
    // of a test.
    void SetUp() override {
        host.RegisterScene("Level", [](engine::SceneHost& scene) {
            scene.CreateObject("Pool").AddComponent<UniversalPoolManager>();
        });
        host.LoadSceneImmediately("Level");
    }

    // Looks Instance up on each call, so after a reload it gives the new pool. It needs a live
    // one; tests that may have lost the pool check Instance first.
    static UniversalPoolManager& Pool() { return *UniversalPoolManager::Instance; }

    static GameObject& Get(const engine::Prefab& prefab, bool isDeActive = false) {
        return Pool().GetObject(TemplateOf(prefab), isDeActive);
    }

    // The pool protocol: take, then switch on.
    static GameObject& Use(const engine::Prefab& prefab) {
        GameObject& object = Get(prefab);
        object.SetActive(true);
        return object;
    }

    // Keeps all the objects in use together, so they are distinct, and lists them in the order
    // they were handed out.
    std::vector<GameObject*> UseMany(const engine::Prefab& prefab, int count) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(&Use(prefab));
        }
        return objects;
    }

    // The prefab is "Arrow" but its queue is "arrow"; HasQueue() and FreeCount() are asked for the
    // latter.
    engine::Prefab arrow{"Arrow", PoolAble("arrow")};
};

// ---- handing out and taking back -----------------------------------------------------------

TEST_F(UniversalPoolTest, FirstRequestMakesACopyAndNoQueueUntilItComesBack) {
    GameObject& first = Get(arrow);
    EXPECT_FALSE(first.isTemplate());
    EXPECT_EQ(first.transform().parent(), nullptr);
    EXPECT_TRUE(first.activeSelf());  // made from a switched-on template
    // Making a copy does not create a queue; the first object to come back does.
    EXPECT_FALSE(Pool().HasQueue("arrow"));

    first.SetActive(false);
    EXPECT_TRUE(Pool().HasQueue("arrow"));
    EXPECT_EQ(Pool().FreeCount("arrow"), 1u);
    EXPECT_EQ(&Get(arrow), &first);
}

TEST_F(UniversalPoolTest, FreeObjectsComeBackOldestFirstAcrossQueueGrowth) {
    // Objects 0 to 5 come back and 0 to 3 are taken again, which leaves 4 and 5. Adding 6 to 15
    // makes 12 free objects, which must come out as 4, 5, 6 and so on up to 15, even though the
    // queue grew while its start was not at the front of its storage.
    const std::vector<GameObject*> objects = UseMany(arrow, 16);
    for (int i = 0; i < 6; ++i) {
        objects[i]->SetActive(false);
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(&Use(arrow), objects[i]) << i;
    }
    // The queue now wraps and has to grow past its first size.
    for (int i = 6; i < 16; ++i) {
        objects[i]->SetActive(false);
    }
    ASSERT_EQ(Pool().FreeCount("arrow"), 12u);
    for (int i = 4; i < 16; ++i) {
        EXPECT_EQ(&Get(arrow), objects[i]) << i;
    }
    EXPECT_EQ(Pool().FreeCount("arrow"), 0u);
}

TEST_F(UniversalPoolTest, BurstBeyondTheFreeObjectsGrowsThePoolForGood) {
    for (GameObject* object : UseMany(arrow, 2)) {
        object->SetActive(false);
    }
    // Counted with two objects free, so a burst of five needs 5 - 2 = 3 new copies. Once all five
    // are back, a second burst of five needs none.
    const std::size_t objectsBefore = host.objectCount();

    const std::vector<GameObject*> burst = UseMany(arrow, 5);
    EXPECT_EQ(host.objectCount(), objectsBefore + 3);

    for (GameObject* object : burst) {
        object->SetActive(false);
    }
    EXPECT_EQ(Pool().FreeCount("arrow"), 5u);
    UseMany(arrow, 5);
    EXPECT_EQ(host.objectCount(), objectsBefore + 3);
}

TEST_F(UniversalPoolTest, TemplatesWithTheSameNameShareOneQueue) {
    engine::Prefab fireA{"FireA", PoolAble("fire")};
    engine::Prefab fireB{"FireB", PoolAble("fire")};
    GameObject& copyOfA = Use(fireA);
    copyOfA.SetActive(false);

    GameObject& handedOut = Get(fireB);
    EXPECT_EQ(&handedOut, &copyOfA);
    // The object keeps the prefab it was made from, so a request for FireB can yield a copy of
    // FireA. Prefabs that share a name must be interchangeable for their users.
    EXPECT_EQ(handedOut.sourcePrefab(), &fireA);
}

TEST_F(UniversalPoolTest, SwitchingOffAnObjectThatIsAlreadyOffFilesNothing) {
    GameObject& object = Use(arrow);
    object.SetActive(false);
    // Filing the object again here would put it in the queue twice, and two users could then hold
    // it at once.
    object.SetActive(false);
    EXPECT_EQ(Pool().FreeCount("arrow"), 1u);
}

TEST_F(UniversalPoolTest, DisablingOnlyTheMembershipOfAnObjectInUseFilesNothing) {
    GameObject& object = Use(arrow);
    // The component is disabled but the object stays on and in use, so the pool must not take this
    // for a return.
    object.GetComponent<UniversalPoolAble>()->SetEnabled(false);
    EXPECT_FALSE(Pool().HasQueue("arrow"));
}

TEST_F(UniversalPoolTest, DestroyedObjectsAreNeverHandedOut) {
    GameObject& destroyedWhileFree = Use(arrow);
    GameObject& free = Use(arrow);
    GameObject& destroyedInUse = Use(arrow);
    destroyedWhileFree.SetActive(false);
    free.SetActive(false);
    // This object came back first and stands at the head of the queue, so the next request has to
    // pass over it to reach the one that is still alive.
    engine::Destroy(destroyedWhileFree);
    engine::Destroy(destroyedInUse);
    Step();

    EXPECT_EQ(&Get(arrow), &free);
    const std::size_t objectsBefore = host.objectCount();
    // The queue held one usable object, now taken, so this request must make a new copy, which the
    // count shows.
    Get(arrow);
    EXPECT_EQ(host.objectCount(), objectsBefore + 1);
}

// ---- isDeActive ----------------------------------------------------------------------------

struct DeActiveCase {
    const char* name;
    // Brings the pool into the state the case starts from.
    std::function<void(UniversalPoolTest&, const engine::Prefab&)> prepare;
};

void PrintTo(const DeActiveCase& c, std::ostream* os) {
    *os << c.name;
}

// The using declaration makes the protected Use() public, because the prepare functions are
// lambdas outside the class and could not call it otherwise.
class UniversalPoolDeActiveTest : public UniversalPoolTest,
                                  public testing::WithParamInterface<DeActiveCase> {
public:
    using UniversalPoolTest::Use;
};

TEST_P(UniversalPoolDeActiveTest, HandsOutSwitchedOffWithoutFilingIt) {
    GetParam().prepare(*this, arrow);
    // A new copy comes from a switched-on template, so the pool has to switch it off itself. That
    // must not count as a return, or the object would be in the queue and in the caller's hands
    // together.
    GameObject& object = Get(arrow, true);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(Pool().FreeCount("arrow"), 0u);

    // An ordinary use afterwards files the object exactly once, so the earlier exception does not
    // stick to it.
    object.SetActive(true);
    object.SetActive(false);
    EXPECT_EQ(Pool().FreeCount("arrow"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, UniversalPoolDeActiveTest,
    testing::Values(DeActiveCase{"NoQueueYet", [](UniversalPoolTest&, const engine::Prefab&) {}},
                    DeActiveCase{
                        "ReusedFromQueue",
                        [](UniversalPoolTest& t, const engine::Prefab& prefab) {
                            // The cast is valid because the test passes itself, and it is always a
                            // UniversalPoolDeActiveTest.
                            static_cast<UniversalPoolDeActiveTest&>(t).Use(prefab).SetActive(false);
                        }},
                    DeActiveCase{"QueueEmpty",
                                 [](UniversalPoolTest& t, const engine::Prefab& prefab) {
                                     auto& test = static_cast<UniversalPoolDeActiveTest&>(t);
                                     // Returning the object creates the queue and taking it again
                                     // empties it, so this case starts with an existing but empty
                                     // queue, unlike NoQueueYet.
                                     test.Use(prefab).SetActive(false);
                                     test.Use(prefab);
                                 }}),
    [](const testing::TestParamInfo<DeActiveCase>& info) { return info.param.name; });

// ---- lifetimes -----------------------------------------------------------------------------

struct LifeTimeCase {
    const char* name;
    float lifeTime;
    float timeScale;
    int framesSwitchedOn;  // frames of 0.02 s real time
};

void PrintTo(const LifeTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjectLifeTimeTest : public UniversalPoolTest,
                           public testing::WithParamInterface<LifeTimeCase> {};

TEST_P(ObjectLifeTimeTest, SwitchesOffAfterItsLifetimeOfGameTimeAndReturnsToThePool) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    engine::Prefab effect{"Burst", PoolAble("burst", GetParam().lifeTime)};
    GameObject& object = Use(effect);

    // Stops one frame short, so that the single step below pins the exact frame of the switch-off.
    // With a lifetime of zero this steps no frames, and the object must still be on.
    Step(GetParam().framesSwitchedOn - 1);
    EXPECT_TRUE(object.activeSelf());
    Step();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(Pool().FreeCount("burst"), 1u);
}

// The frame count is lifeTime / (timeScale * 0.02): 2 / 0.02 = 100, and at half speed 1 / 0.01 =
// 100 as well. A lifetime of zero still lasts until the next frame, hence 1.
INSTANTIATE_TEST_SUITE_P(Lifetimes, ObjectLifeTimeTest,
                         testing::Values(LifeTimeCase{"TwoSeconds", 2.0f, 1.0f, 100},
                                         LifeTimeCase{"ZeroEndsOnTheNextFrame", 0.0f, 1.0f, 1},
                                         LifeTimeCase{"SlowMotionStretchesIt", 1.0f, 0.5f, 100}),
                         [](const testing::TestParamInfo<LifeTimeCase>& info) {
                             return info.param.name;
                         });

TEST_F(UniversalPoolTest, RecycledEffectGetsItsFullLifetimeFromTheLatestSwitchOn) {
    engine::Prefab effect{"Burst", PoolAble("burst", 2.0f)};
    GameObject& object = Use(effect);
    // Uses up 1 s of the 2 s. If the rest carried over, the second use would end after 50 frames;
    // it has to last the full 100.
    Step(50);
    object.SetActive(false);

    ASSERT_EQ(&Use(effect), &object);
    Step(99);
    EXPECT_TRUE(object.activeSelf());
    Step();
    EXPECT_FALSE(object.activeSelf());
}

// ---- the pool's own lifetime ---------------------------------------------------------------

TEST_F(UniversalPoolTest, ObjectsSwitchedOffWhileTheSceneUnloadsAreDropped) {
    const engine::Ref<UniversalPoolManager> oldPool = UniversalPoolManager::Instance;
    UseMany(arrow, 3);
    // The other three are in use, so this is a fourth object, and it gives the old pool a queue.
    // The new pool must not inherit it, nor receive the three that are switched off during the
    // unload.
    Use(arrow).SetActive(false);

    host.LoadScene("Level");
    Step();

    EXPECT_FALSE(oldPool);
    ASSERT_TRUE(UniversalPoolManager::Instance);
    EXPECT_FALSE(Pool().HasQueue("arrow"));
    GameObject& fresh = Get(arrow);
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_EQ(host.objectCount(), 2u);  // the new pool and the fresh copy
}

TEST_F(UniversalPoolTest, ObjectSwitchedOffAfterItsPoolIsGoneIsDropped) {
    GameObject& object = Use(arrow);
    engine::Destroy(Pool().gameObject());
    Step();
    ASSERT_FALSE(UniversalPoolManager::Instance);

    // With no Instance to return to, switching off must still work and simply leave the object
    // off.
    object.SetActive(false);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(UniversalPoolTest, OnlyTheFirstLiveManagerBecomesTheInstance) {
    UniversalPoolManager& first = Pool();
    host.CreateObject("Second Pool").AddComponent<UniversalPoolManager>();
    EXPECT_EQ(UniversalPoolManager::Instance, &first);

    engine::Destroy(first.gameObject());
    Step();
    UniversalPoolManager& third =
        host.CreateObject("Third Pool").AddComponent<UniversalPoolManager>();
    // Checked without a step, so a manager claims the free Instance as it is added. The second
    // one, turned down while the first was alive, does not move up when the first is destroyed.
    EXPECT_EQ(UniversalPoolManager::Instance, &third);
}

}  // namespace
}  // namespace game
