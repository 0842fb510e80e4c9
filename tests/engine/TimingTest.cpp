/*
 * Checks when scheduled calls, coroutines and fixed steps run, and how time scale and speed-up
 * affect them. A Timed component stores the frame number when its call or wait ends, and tests
 * advance the host with Step(), 0.02 s a frame unless told otherwise. Waits on game time stretch
 * with the scale, waits on real time do not. The later tests cover switching objects off,
 * destroying them, cancelling calls and the order of calls due together.
 */
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/SceneFixture.h"

namespace {

// Notes the frame in which its scheduled call or timed sequence finished.
class Timed : public engine::Component {
public:
    // -1 means not fired yet. RunUntilFired loops while the value is negative, and the case with
    // time scale 0 expects it to stay that way.
    long firedAt = -1;
    int steps = 0;

    void Fire() { firedAt = engine::Time::frameCount(); }

    engine::Coroutine WaitGame(double seconds) {
        co_await engine::WaitForSeconds(seconds);
        Fire();
    }
    engine::Coroutine WaitReal(double seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        Fire();
    }
    // Has no end of its own: it runs until the scheduler drops it. The count goes up before the
    // wait, so starting the coroutine already counts one.
    engine::Coroutine CountFrames() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame();
        }
    }
    // Switches off the object that owns the running coroutine, so the scheduler cannot discard the
    // coroutine until it reaches its next wait. The last increment must never run.
    engine::Coroutine SwitchSelfOff() {
        co_await engine::NextFrame();
        gameObject().SetActive(false);
        ++steps;  // runs on until the next wait, then the sequence is dropped
        co_await engine::NextFrame();
        ++steps;
    }
};

class TimingTest : public testing_support::SceneFixture {
protected:
    Timed& MakeTimed() { return host.CreateObject("timed").AddComponent<Timed>(); }
    // Runs up to `limit` frames of 0.02 s until the component fired.
    void RunUntilFired(const Timed& timed, int limit) {
        // The limit ends the loop when the call never comes, as with time scale 0.
        for (int i = 0; i < limit && timed.firedAt < 0; ++i) {
            Step();
        }
    }
};

struct ScaleCase {
    float timeScale;
    long expectedFrame;  // -1: never within the run
};

class TimeScaleTest : public TimingTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScheduledCallWaitsGameTime) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    Timed& timed = MakeTimed();
    timed.Invoke("Fire", 1.0f, [&timed] { timed.Fire(); });
    RunUntilFired(timed, 400);
    EXPECT_EQ(timed.firedAt, GetParam().expectedFrame);
}

TEST_P(TimeScaleTest, TimedSequenceWaitsGameTime) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    Timed& timed = MakeTimed();
    timed.StartCoroutine(timed.WaitGame(1.0));
    RunUntilFired(timed, 400);
    EXPECT_EQ(timed.firedAt, GetParam().expectedFrame);
}

TEST_P(TimeScaleTest, RealTimeWaitIgnoresTheScale) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    Timed& timed = MakeTimed();
    timed.StartCoroutine(timed.WaitReal(1.0));
    RunUntilFired(timed, 400);
    // 1 s at 0.02 s a frame is 50 frames at any scale, including 0, where game time stands still.
    EXPECT_EQ(timed.firedAt, 50);
}

// At scale 1 a wait of 1 s takes 1 / 0.02 = 50 frames. At 0.3 a frame adds 0.006 s of game time,
// and 1 / 0.006 = 166.7, so it ends in frame 167. At 0 it does not end within the 400 frames.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 50}, ScaleCase{0.3f, 167},
                                           ScaleCase{0.0f, -1}));

TEST_F(TimingTest, FixedStepsFollowGameTime) {
    int fixedSteps = 0;
    struct Counter : engine::Component {
        int* steps;
        explicit Counter(int* s) : steps(s) {}
        void FixedUpdate() override { ++*steps; }
    };
    host.CreateObject("c").AddComponent<Counter>(&fixedSteps);
    Step(1);  // Start frame: the counter starts and steps once
    fixedSteps = 0;
    // Each frame of 0.05 s holds two and a half steps, so the remainder has to carry over.
    // Dropping it would give 20 steps instead of 25.
    Step(10, 0.05);  // 0.5 s of game time: 25 steps
    EXPECT_EQ(fixedSteps, 25);
    engine::Time::SetTimeScale(0.0f);
    Step(10, 0.05);
    EXPECT_EQ(fixedSteps, 25) << "no fixed step at time scale 0";
}

// The speed-up multiplies game time on top of the time scale; fixed steps stay 0.02 s, only
// more of them run in a frame, and real time is untouched.
TEST_F(TimingTest, SpeedUpRunsMoreFixedStepsOfTheSameLengthAndComposesWithTheScale) {
    struct StepLengths : engine::Component {
        std::vector<float>* lengths;
        explicit StepLengths(std::vector<float>* l) : lengths(l) {}
        // Inside FixedUpdate deltaTime() gives the length of the fixed step, not of the frame,
        // which is what the test wants to see unchanged.
        void FixedUpdate() override { lengths->push_back(engine::Time::deltaTime()); }
    };
    std::vector<float> lengths;
    host.CreateObject("c").AddComponent<StepLengths>(&lengths);
    Step(1);
    struct Case {
        float scale;
        float speedUp;
        std::size_t steps;  // in 10 frames of 0.02 s
    };
    // Ten frames of 0.02 s hold ten steps at normal speed, multiplied by scale and speed-up: 1 x 4
    // gives 40, 0.5 x 4 gives 20 and 0 x 4 gives none. The speed-up of 0.25 counts as 1, so the
    // last case stays at 10.
    for (const Case c :
         {Case{1.0f, 4.0f, 40}, Case{0.5f, 4.0f, 20}, Case{0.0f, 4.0f, 0}, Case{1.0f, 0.25f, 10}}) {
        engine::Time::SetTimeScale(c.scale);
        engine::Time::SetSpeedUp(c.speedUp);
        lengths.clear();
        const double real = engine::Time::unscaledTimeAsDouble();
        Step(10);
        EXPECT_EQ(lengths.size(), c.steps) << c.scale << " x " << c.speedUp;
        for (float length : lengths) {
            EXPECT_FLOAT_EQ(length, 0.02f);
        }
        // Ten frames are 0.2 s of real time in every case, whatever the two factors are.
        EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - real, 0.2, 1e-9);
    }
    EXPECT_EQ(engine::Time::speedUp(), 1.0f) << "a factor below 1 is taken as 1";
}

TEST_F(TimingTest, ZeroWaitEndsOnTheFollowingFrame) {
    Timed& timed = MakeTimed();
    Step();
    const long startedAt = engine::Time::frameCount();
    timed.StartCoroutine(timed.WaitGame(0.0));
    // The name is just a label here: the callback is empty, so only the coroutine can set firedAt.
    timed.Invoke("Fire", 0.0f, [] {});
    EXPECT_EQ(timed.firedAt, -1);
    Step();
    EXPECT_EQ(timed.firedAt, startedAt + 1);
}

TEST_F(TimingTest, SequenceRunsAtOnceUpToItsFirstWaitThenEveryFrame) {
    Timed& timed = MakeTimed();
    timed.StartCoroutine(timed.CountFrames());
    EXPECT_EQ(timed.steps, 1);
    Step(3);
    // One count from the start itself and one for each of the three frames.
    EXPECT_EQ(timed.steps, 4);
}

TEST_F(TimingTest, SwitchingOffStopsSequencesButNotScheduledCalls) {
    Timed& timed = MakeTimed();
    timed.StartCoroutine(timed.CountFrames());
    int calls = 0;
    timed.Invoke("Call", 0.1f, [&calls] { ++calls; });
    // The coroutine is dropped after its first count, so steps stays at 1. The call due after 0.1
    // s still comes within the 0.2 s that follow.
    timed.gameObject().SetActive(false);
    Step(10);
    EXPECT_EQ(timed.steps, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.coroutines().runningCount(), 0u);
    timed.gameObject().SetActive(true);
    // A coroutine that starts returns a nonzero id. On an inactive object the result is 0.
    EXPECT_EQ(timed.StartCoroutine(timed.CountFrames()) != 0, true);
    timed.gameObject().SetActive(false);
    EXPECT_EQ(timed.StartCoroutine(timed.CountFrames()), 0u) << "inactive objects start nothing";
}

TEST_F(TimingTest, SequenceThatSwitchesItsOwnObjectOffEndsSafely) {
    Timed& timed = MakeTimed();
    timed.StartCoroutine(timed.SwitchSelfOff());
    Step(5);
    // The first frame resumes the coroutine, which switches its object off and counts once. Of the
    // four frames left none resumes it, or the count would be 2.
    EXPECT_EQ(timed.steps, 1);
    EXPECT_FALSE(timed.gameObject().activeSelf());
    EXPECT_EQ(host.coroutines().runningCount(), 0u);
}

TEST_F(TimingTest, DestroyedComponentGetsNoCallsAndCancelWorksByName) {
    Timed& doomed = MakeTimed();
    Timed& kept = MakeTimed();
    std::vector<std::string> calls;
    doomed.Invoke("A", 0.1f, [&] { calls.push_back("doomed"); });
    doomed.StartCoroutine(doomed.WaitGame(0.1));
    kept.Invoke("B", 0.2f, [&] { calls.push_back("B"); });
    kept.Invoke("C", 0.1f, [&] { calls.push_back("C"); });
    kept.Invoke("C", 0.3f, [&] { calls.push_back("C2"); });
    EXPECT_TRUE(kept.IsInvoking("C"));
    host.Destroy(doomed.gameObject());
    Step();
    // After one frame of 0.02 s neither call named C is due yet, and cancelling by name removes
    // both, not just the first.
    kept.CancelInvoke("C");
    EXPECT_FALSE(kept.IsInvoking("C"));
    // With these 20 frames 0.42 s have passed, enough for every delay used here, so whatever is
    // missing from calls was cancelled or died with its component.
    Step(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(TimingTest, DueCallsRunEarliestFirstAndNewOnesWaitForTheNextPass) {
    Timed& timed = MakeTimed();
    std::vector<std::string> calls;
    timed.Invoke("late", 0.02f, [&] { calls.push_back("late"); });
    // Both calls fall due in the first frame, and the earlier due time wins although late was
    // scheduled first.
    timed.Invoke("early", 0.01f, [&] {
        calls.push_back("early");
        // A zero delay is due at once, yet the call waits for the next pass. Otherwise a callback
        // that keeps scheduling itself could hold one frame forever.
        timed.Invoke("again", 0.0f, [&] { calls.push_back("again"); });
    });
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late", "again"}));
}

}  // namespace
