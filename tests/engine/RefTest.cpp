/*
 * Follows engine::Ref through the loss of its target. Components, objects and transforms are
 * wrapped, destroyed through the fixture's host and read again after Step(), because the
 * destruction is carried out at the end of the frame. The other cases compare references, convert
 * one to a base type and fill a static one twice.
 */
#include "engine/core/Scene.h"
#include "support/SceneFixture.h"

namespace {

class Target : public engine::Component {};
class Derived : public Target {};

class RefTest : public testing_support::SceneFixture {};

TEST_F(RefTest, ReadsEmptyOnceTheTargetIsDestroyed) {
    engine::GameObject& object = host.CreateObject("target");
    engine::Ref<Target> component(object.AddComponent<Target>());
    engine::Ref<engine::GameObject> objectRef(object);
    engine::Ref<engine::Transform> transformRef(object.transform());
    // Copied while the target is alive, so its later emptiness shows that a copy loses the target
    // too.
    const engine::Ref<Target> copy = component;

    host.Destroy(object);
    EXPECT_TRUE(component && objectRef && transformRef) << "destruction waits for the frame end";
    Step();
    EXPECT_FALSE(component);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(copy);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_TRUE(component == nullptr);
}

TEST_F(RefTest, ComparesByTargetAndConvertsToBase) {
    engine::GameObject& object = host.CreateObject("a");
    Derived& derived = object.AddComponent<Derived>();
    engine::Ref<Derived> derivedRef(derived);
    engine::Ref<Target> baseRef = derivedRef;
    EXPECT_TRUE(baseRef == derivedRef);
    EXPECT_EQ(baseRef.Get(), &derived);
    EXPECT_TRUE(engine::Ref<Target>() == engine::Ref<Target>(nullptr));
    baseRef.Reset();
    EXPECT_FALSE(baseRef);
}

TEST_F(RefTest, InstanceFieldForgetsADestroyedSingleton) {
    static engine::Ref<Target> instance;
    engine::GameObject& first = host.CreateObject("first");
    instance = &first.AddComponent<Target>();
    host.Destroy(first);
    Step();
    EXPECT_FALSE(instance);
    instance = &host.CreateObject("second").AddComponent<Target>();
    EXPECT_TRUE(instance);
    // The static outlives the test and its scene, so it is emptied before the fixture goes.
    instance.Reset();
}

}  // namespace
