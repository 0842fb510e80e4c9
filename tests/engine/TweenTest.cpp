/*
 * Exercises the tween runner by stepping it with chosen deltas and comparing values, callback
 * counts and active tweens afterwards. The basic fixture tweens one float and counts the writes to
 * it, while a derived one adds a real transform without a scene. Starting a tween writes nothing;
 * values move when the runner is updated. The allocation operators replaced here serve the whole
 * test program, so their counter is meaningful only as the difference between two readings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "support/HeapAllocations.h"

// Counts heap allocations so that a test can show a warm runner allocates nothing. Forwarding
// to malloc/free keeps every other test (and gtest itself) working as before; each new has
// its matching delete, so sanitizer builds see consistent pairs.
namespace {
// Atomic because allocations may come from several threads at once. Relaxed order is enough, as
// the number guards no other data.
std::atomic<long> gAllocations{0};
void* CountedAllocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of 0, which the caller would take for a failure, so at
    // least one byte is requested.
    return std::malloc(size == 0 ? 1 : size);
}
// The throwing forms of new must not return null, while the nothrow forms must, so the check is
// kept apart from the counting.
void* CheckedAllocate(std::size_t size) {
    if (void* memory = CountedAllocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
}  // namespace

// The counter has internal linkage, so other test files can read it only through this function.
long testing_support::HeapAllocations() {
    return gAllocations.load();
}

void* operator new(std::size_t size) {
    return CheckedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CheckedAllocate(size);
}
// Null is passed on to the caller here. Throwing from a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// free needs no size, so the sized forms do the same as the plain ones.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// The language calls this form when a constructor throws during a nothrow new.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace engine {
namespace {

// Makes bare objects (no scene host, so no life cycle): enough to own a transform.
class BareFactory final : public ObjectFactory {
public:
    // The parent argument is ignored. The factory holds one object at a time, so a second call
    // destroys the first and leaves references to it dangling.
    GameObject& CreateObject(std::string name, Transform*) override {
        object = std::make_unique<GameObject>(std::move(name), *this, nullptr);
        return *object;
    }
    std::unique_ptr<GameObject> object;
};

// The dot product of unit quaternions is the cosine of half the angle: 90 degrees apart gives
// about 0.707, and twice its arc cosine is 90 again. Rounding can push the product just over 1,
// where acos would return NaN, hence the cap. The absolute value treats q and -q as equal, so the
// result lies between 0 and 180.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))) * math::kRadToDeg;
}

class TweenTest : public ::testing::Test {
protected:
    // The getter and setter capture the fixture, so several tweens started this way share one
    // value, and writes counts the setter calls of them all.
    TweenHandle FloatTo(float end, float duration) {
        return Tweens::Float(
            runner, [this] { return value; },
            [this](float v) {
                value = v;
                ++writes;
            },
            end, duration);
    }
    // Game time and unscaled time advance alike here. Tests that need them to differ call Update
    // directly.
    void Step(float delta) { runner.Update(delta, delta); }

    TweenRunner runner;
    float value = 0.0f;
    int writes = 0;
};

TEST_F(TweenTest, EveryValueTypeEndsExactlyOnItsEndValue) {
    Vector3 position(1.0f, 2.0f, 3.0f);
    Color color{0.1f, 0.2f, 0.3f, 0.4f};
    Quaternion rotation = math::Identity();
    // End values such as 7.1 have no exact float form, so a blend of start and end could miss them
    // by a rounding step. The exact comparisons below require the end value itself to be written.
    const Vector3 endPosition(-4.3f, 7.1f, 0.7f);
    const Color endColor{0.9f, 0.7f, 0.3f, 0.0f};
    const Quaternion endRotation = math::Euler(10.0f, 200.0f, 33.0f);
    FloatTo(0.37f, 1.0f);
    Tweens::Vector3To(
        runner, [&] { return position; }, [&](Vector3 v) { position = v; }, endPosition, 1.0f);
    Tweens::ColorTo(
        runner, [&] { return color; }, [&](Color c) { color = c; }, endColor, 1.0f);
    Tweens::QuaternionTo(
        runner, [&] { return rotation; }, [&](Quaternion q) { rotation = q; }, endRotation, 1.0f);
    // Three steps reach 0.9 of the 1 second, so the tweens must still be short of their ends.
    for (int frame = 0; frame < 3; ++frame) {
        Step(0.3f);
    }
    EXPECT_NE(value, 0.37f);
    Step(0.3f);  // overshoots the duration
    EXPECT_EQ(value, 0.37f);
    EXPECT_EQ(position, endPosition);
    EXPECT_EQ(color, endColor);
    EXPECT_EQ(rotation, endRotation);
    EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenTest, RotationTurnsTheShortestWay) {
    // -q is the same 90 degree turn as q; the long way round would pass 135 degrees at half.
    Quaternion rotation = math::Identity();
    // The dot product with the identity is negative for the negated quaternion, which is the case
    // where a plain blend would take the long way.
    const Quaternion end = -glm::angleAxis(90.0f * math::kDegToRad, Vector3(0, 1, 0));
    Tweens::QuaternionTo(
        runner, [&] { return rotation; }, [&](Quaternion q) { rotation = q; }, end, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(AngleBetween(rotation, math::Identity()), 45.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(rotation, end), 45.0f, 1e-3f);
}

TEST_F(TweenTest, EaseDefaultsToOutQuad) {
    struct Case {
        bool setEase;
        Ease ease;
        float atHalf;
    };
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, Linear 0.5 and InQuad 0.5 * 0.5 = 0.25, so
    // each curve is recognisable from one sample.
    for (const Case c : {Case{false, Ease::Linear, 0.75f}, Case{true, Ease::Linear, 0.5f},
                         Case{true, Ease::InQuad, 0.25f}}) {
        value = 0.0f;
        TweenHandle tween = FloatTo(1.0f, 1.0f);
        if (c.setEase) {
            tween.SetEase(c.ease);
        }
        Step(0.5f);
        EXPECT_FLOAT_EQ(value, c.atHalf);
        // The tween is only half done. Left alive, it would go on writing the shared value during
        // the next case.
        tween.Kill();
    }
}

TEST_F(TweenTest, DelayRunsFirstWithoutTouchingTheValue) {
    FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.3f);
    EXPECT_EQ(writes, 0);
    Step(0.3f);  // 0.1 s left over after the delay
    EXPECT_FLOAT_EQ(value, 0.1f);
    Step(0.4f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RunsOnGameOrUnscaledTimeAsAsked) {
    struct Case {
        bool unscaled;
        float scaledDelta;
        float unscaledDelta;
        float expected;
    };
    // The two deltas differ in each case, so the value reached shows which clock was used. With
    // game time at 0, the unscaled tween still moves by 0.5 and the other stays at 0.
    for (const Case c : {Case{false, 0.25f, 0.5f, 0.25f}, Case{true, 0.25f, 0.5f, 0.5f},
                         Case{true, 0.0f, 0.5f, 0.5f}, Case{false, 0.0f, 0.5f, 0.0f}}) {
        value = 0.0f;
        TweenHandle tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(c.unscaled);
        runner.Update(c.scaledDelta, c.unscaledDelta);
        EXPECT_FLOAT_EQ(value, c.expected) << c.unscaled << " " << c.scaledDelta;
        tween.Kill();
    }
}

TEST_F(TweenTest, FrameWithoutAdvanceWritesAndCallsNothing) {
    int updates = 0;
    FloatTo(1.0f, 1.0f).OnUpdate([&] { ++updates; });
    Step(0.1f);
    const float before = value;
    value = 42.0f;  // a pause elsewhere changed the value; the tween must not undo it
    // This tween runs on game time by default, so a game delta of 0 is no advance for it even
    // though unscaled time moved on.
    runner.Update(0.0f, 0.1f);
    EXPECT_EQ(value, 42.0f);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_GT(before, 0.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtFirstUpdateEvenWithoutAdvance) {
    int completions = 0;
    FloatTo(5.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(writes, 0);
    // A zero duration leaves no fraction to compute from elapsed time, so completion must not wait
    // for a positive delta.
    runner.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DeadLinkRemovesTheTweenSilently) {
    auto life = std::make_shared<Liveness>();
    int calls = 0;
    FloatTo(1.0f, 1.0f).SetLink(life).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Step(0.1f);
    const int writesBefore = writes;
    // Marks the owner as gone without touching the tween. The next step is long enough to finish
    // it, so a write or a completion call would show if the link were ignored.
    life->alive = false;
    Step(2.0f);
    EXPECT_EQ(writes, writesBefore);
    // The one call is the OnUpdate of the first step, made while the link was alive.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TweenTest, StaleHandleDoesNothingToTheTweenThatReusesItsSlot) {
    TweenHandle first = FloatTo(1.0f, 0.1f);
    Step(0.2f);
    ASSERT_FALSE(first.IsActive());
    bool secondCompleted = false;
    bool staleCallbackRan = false;
    TweenHandle second = FloatTo(2.0f, 1.0f).SetEase(Ease::Linear);
    second.OnComplete([&] { secondCompleted = true; });
    EXPECT_EQ(runner.capacity(), 1u);  // the finished tween's slot was reused

    // The old handle refers to a slot that now belongs to another tween. These calls must chain
    // without effect, or the second tween would be delayed, re-eased and robbed of its callback.
    first.SetEase(Ease::InQuad).SetDelay(10.0f).OnComplete([&] { staleCallbackRan = true; });
    // Completing through the stale handle would end the second tween at once.
    first.Kill(true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1.5f);  // linear from 1 to 2, not delayed nor InQuad
    Step(0.5f);
    EXPECT_TRUE(secondCompleted);
    EXPECT_FALSE(staleCallbackRan);
}

TEST_F(TweenTest, TwoTweensOnOneValueBothRunAndTheNewerWritesLast) {
    int completions = 0;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // The start value is taken when the tween is created. Taken at the first update, it would be
    // 7.5, since the older tween writes before this one.
    FloatTo(0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });  // from 5
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 3.75f);  // the newer one's 5 -> 0 at a quarter
    EXPECT_EQ(runner.activeCount(), 2u);
    Step(0.25f);
    EXPECT_EQ(completions, 1);     // the older one wrote 10 and completed, then the newer
    EXPECT_FLOAT_EQ(value, 2.5f);  // wrote its half-way value over it
    Step(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, 0.0f);
}

// The three cases are a natural finish, a kill that completes and a kill that does not.
TEST_F(TweenTest, OnCompleteRunsOnceAfterTheFinalWrite) {
    struct Case {
        bool killWithComplete;
        bool kill;
        int expectedCompletions;
    };
    for (const Case c : {Case{false, false, 1}, Case{true, true, 1}, Case{false, true, 0}}) {
        value = 0.0f;
        int completions = 0;
        // A value the tween cannot produce, so it differs from anything the callback could record.
        float valueAtComplete = -1.0f;
        TweenHandle tween = FloatTo(3.0f, 1.0f).OnComplete([&] {
            ++completions;
            valueAtComplete = value;
        });
        Step(0.5f);
        if (c.kill) {
            tween.Kill(c.killWithComplete);
        }
        // Four more half-second steps go well past the end, giving a tween that wrongly survived
        // its kill the chance to complete again.
        for (int frame = 0; frame < 4; ++frame) {
            Step(0.5f);
        }
        // Asking a finished or killed tween to complete must not run the callback a second time.
        tween.Kill(true);
        EXPECT_EQ(completions, c.expectedCompletions);
        if (c.expectedCompletions > 0) {
            EXPECT_EQ(valueAtComplete, 3.0f);
        }
    }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    // Declared before the tween starts because the callback captures it by reference and uses it
    // once the assignment has filled it in.
    TweenHandle self;
    int selfCompletions = 0;
    // The tween is killed from inside its own update, with completion requested. It must then
    // finish once, without the runner also completing it when the callback returns.
    self = FloatTo(1.0f, 1.0f).OnUpdate([&] { self.Kill(true); }).OnComplete([&] {
        ++selfCompletions;
    });
    int otherWrites = 0;
    FloatTo(1.0f, 0.1f).OnComplete([&] {
        Tweens::Float(
            runner, [] { return 0.0f; }, [&](float) { ++otherWrites; }, 1.0f, 1.0f)
            .OnUpdate([this] { runner.KillAll(); });
    });
    Step(0.2f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(selfCompletions, 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(otherWrites, 0);  // started inside Update: it waits for the next one
    EXPECT_EQ(runner.activeCount(), 1u);
    Step(0.2f);
    EXPECT_EQ(otherWrites, 1);
    EXPECT_EQ(runner.activeCount(), 0u);  // its OnUpdate killed every tween, itself included
}

TEST_F(TweenTest, WarmRunnerAllocatesNothing) {
    const auto cycle = [this] {
        // The durations run from 0.05 to 0.4 seconds, and thirty steps of 0.02 cover 0.6, so the
        // eight tweens finish within one cycle and their slots are free for the next.
        for (int i = 0; i < 8; ++i) {
            FloatTo(1.0f, 0.05f * static_cast<float>(i + 1)).OnComplete([this] { ++writes; });
        }
        for (int frame = 0; frame < 30; ++frame) {
            Step(0.02f);
        }
    };
    cycle();  // warm-up: the pool grows to eight slots
    const std::size_t capacity = runner.capacity();
    // Read after the warm-up, so the allocations that grew the pool are not counted.
    const long before = gAllocations.load();
    cycle();
    cycle();
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_EQ(runner.capacity(), capacity);
    EXPECT_EQ(runner.activeCount(), 0u);
}

class TransformTweenTest : public TweenTest {
protected:
    Transform& transform() { return factory.object->transform(); }
    // Must run before transform() is used, as that dereferences the factory's object.
    void SetUp() override { factory.CreateObject("target", nullptr); }
    // A member of the derived fixture, so it is destroyed before the base's runner. The object can
    // therefore die while the runner still holds tweens on it.
    BareFactory factory;
};

TEST_F(TransformTweenTest, LocalPoseHelpersEndExactly) {
    const Vector3 position(1.0f, -2.0f, 3.5f);
    const Quaternion rotation = math::Euler(0.0f, 90.0f, 0.0f);
    const Vector3 scale(2.0f, 0.5f, 1.0f);
    Tweens::LocalMove(runner, transform(), position, 0.5f);
    Tweens::LocalRotation(runner, transform(), rotation, 0.7f);
    Tweens::LocalScale(runner, transform(), scale, 0.9f);
    // Ten steps make 1 second, longer than the longest of the three durations.
    for (int frame = 0; frame < 10; ++frame) {
        Step(0.1f);
    }
    EXPECT_EQ(transform().localPosition(), position);
    // A float just under 1 already gives about 0.04 degrees here, so this bound in effect requires
    // the dot product to round to 1.
    EXPECT_LT(AngleBetween(transform().localRotation(), rotation), 1e-3f);
    EXPECT_EQ(transform().localScale(), scale);
}

TEST_F(TransformTweenTest, TweenDiesWithItsObject) {
    int calls = 0;
    Tweens::LocalMove(runner, transform(), Vector3(5.0f), 1.0f).OnComplete([&] { ++calls; });
    Step(0.5f);
    // Destroys the object with its tween half done and no explicit kill, so the runner has to
    // notice by itself.
    factory.object.reset();
    Step(1.0f);  // would write through a dangling transform if it were still alive
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runner.activeCount(), 0u);
}

TEST_F(TransformTweenTest, ShakeStaysWithinStrengthAndEndsOnTheStart) {
    struct Case {
        Vector3 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
        Ease ease;
    };
    const Quaternion start = math::Euler(10.0f, 40.0f, 0.0f);
    // The cases cover uneven strengths, a single shaken axis and an ease that overshoots its end,
    // which must not push the shake past its strength.
    for (const Case c : {Case{Vector3(5, 10, 20), 10, 90, true, Ease::OutQuad},
                         Case{Vector3(0, 0, 30), 25, 0, false, Ease::Linear},
                         Case{Vector3(15, 15, 15), 3, 180, true, Ease::OutBack}}) {
        transform().SetLocalRotation(start);
        Tweens::ShakeRotation(runner, transform(), 1.0f, c.strength, c.vibrato, c.randomness,
                              c.fadeOut)
            .SetEase(c.ease);
        Vector3 largest(0.0f);
        // 110 steps of 0.01 make 1.1 seconds, so the shake has finished before the exact
        // comparison with the start.
        for (int frame = 0; frame < 110; ++frame) {
            Step(0.01f);
            // Removes the start rotation first, so the angles measure the shake alone.
            const Vector3 euler =
                math::EulerAngles(glm::inverse(start) * transform().localRotation());
            for (int axis = 0; axis < 3; ++axis) {
                // Angles above 180 are read as small negative turns: 350 becomes -10, whose size
                // is 10 and not 350.
                const float offset = euler[axis] > 180.0f ? euler[axis] - 360.0f : euler[axis];
                largest[axis] = std::max(largest[axis], std::abs(offset));
            }
        }
        EXPECT_EQ(transform().localRotation(), start);
        for (int axis = 0; axis < 3; ++axis) {
            // An axis of strength 0 must stay still to within 0.01 degrees.
            EXPECT_LE(largest[axis], c.strength[axis] + 1e-2f) << axis;
        }
        // The upper bound alone would also pass without any motion. For the strength (0, 0, 30),
        // the peak has to exceed 9 degrees.
        EXPECT_GT(glm::length(largest), 0.3f * glm::length(c.strength));  // it did shake
    }
}

}  // namespace
}  // namespace engine
