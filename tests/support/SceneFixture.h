#pragma once
// A scene host on a manual clock, stepped frame by frame.

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneHost.h"
#include "support/Recorder.h"

namespace testing_support {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            host.RunFrame();
        }
    }

    // Declared before the host so that it outlives the OnDestroy calls of the host's teardown.
    Journal journal;
    engine::ManualClock clock;
    engine::SceneHost host{clock};
};

}  // namespace testing_support
