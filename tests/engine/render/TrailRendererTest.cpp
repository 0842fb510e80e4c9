/*
 * Checks a trail on two levels: the fixed-capacity ring of timed points on its own, and the
 * renderer that fills it as a scene steps. In the scene tests one component moves the body by 1 in
 * x per frame, so each sampled x tells which frame it came from. MakeTrail has to run before a
 * test touches `slide`.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/TrailPoints.h"
#include "engine/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace {

using engine::TrailPoints;
using engine::TrailRenderer;
using engine::Vector3;

std::vector<float> TimesOf(const TrailPoints& points) {
    std::vector<float> times;
    for (std::size_t i = 0; i < points.size(); ++i) {
        times.push_back(static_cast<float>(points.at(i).time));
    }
    return times;
}

// With room for 3, pushes 1 to 5 overwrite 1 and 2. Dropping 3 leaves 4 and 5, 6 fills the free
// slot, and 7 pushes out 4, so order must hold across the wrap.
TEST(TrailPointsTest, FullRingKeepsTheNewestInOrder) {
    TrailPoints points(3);
    for (int i = 1; i <= 5; ++i) {
        points.Push({Vector3(0), static_cast<double>(i)});
    }
    EXPECT_EQ(TimesOf(points), (std::vector<float>{3, 4, 5}));
    points.DropOldest();
    points.Push({Vector3(0), 6.0});
    points.Push({Vector3(0), 7.0});
    EXPECT_EQ(TimesOf(points), (std::vector<float>{5, 6, 7}));
    points.Clear();
    EXPECT_TRUE(points.empty());
    points.Push({Vector3(0), 8.0});
    EXPECT_EQ(TimesOf(points), (std::vector<float>{8}));
}

// Moves its object one metre along +x per Update.
class Slide : public engine::Component {
public:
    void Update() override { transform().SetPosition(transform().position() + Vector3(1, 0, 0)); }
};

class TrailRendererTest : public testing_support::SceneFixture {
protected:
    TrailRenderer& MakeTrail(std::size_t capacity) {
        engine::GameObject& body = host.CreateObject("body");
        slide = &body.AddComponent<Slide>();
        return body.AddComponent<TrailRenderer>(capacity);
    }

    std::vector<float> XsOf(const TrailRenderer& trail) const {
        std::vector<float> xs;
        for (std::size_t i = 0; i < trail.positionCount(); ++i) {
            xs.push_back(trail.GetPosition(i).x);
        }
        return xs;
    }

    // Not owned; null until MakeTrail has run.
    Slide* slide = nullptr;
};

TEST_F(TrailRendererTest, KeepsTheNewestPositionsOldestFirst) {
    TrailRenderer& trail = MakeTrail(4);
    trail.time = 10.0f;
    Step(10);
    EXPECT_EQ(XsOf(trail), (std::vector<float>{7, 8, 9, 10}));
}

TEST_F(TrailRendererTest, OldPointsExpireAndAStillBodyKeepsOnlyItsOwnPlace) {
    TrailRenderer& trail = MakeTrail(16);
    trail.time = 0.11f;  // a little over five frames
    Step(3);
    slide->SetEnabled(false);
    Step(3);
    // The still frames added no repeats of x = 3, and the oldest point is five frames old, just
    // inside the limit.
    EXPECT_EQ(XsOf(trail), (std::vector<float>{1, 2, 3}));
    Step(4);
    EXPECT_EQ(XsOf(trail), (std::vector<float>{3})) << "a new trail starts where the body is";
}

TEST_F(TrailRendererTest, StopsSamplingWhenNotEmittingAndClears) {
    TrailRenderer& trail = MakeTrail(16);
    trail.time = 10.0f;
    Step(2);
    trail.emitting = false;
    Step(2);
    // The body went on to x = 4 unsampled, which is why the next sample is 5.
    EXPECT_EQ(XsOf(trail), (std::vector<float>{1, 2}));
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0u);
    trail.emitting = true;
    Step();
    EXPECT_EQ(XsOf(trail), (std::vector<float>{5}));
}

}  // namespace
