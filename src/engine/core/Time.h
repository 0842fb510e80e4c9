#pragma once
// Game time and real time of the running scene host.
//
// deltaTime is the unscaled frame time times timeScale and times speedUp; game time advances by
// it. speedUp is a fast-forward apart from the game's own time scale (1 unless a player holds
// the fast-forward), so a pause, a slow motion or a held time scale compose with it. Fixed steps
// of fixedDeltaTime (0.02 s) of game time run while the accumulated game time allows, so at
// time scale 0 no fixed step runs. Unscaled time always runs. Inside FixedUpdate, deltaTime
// reads the fixed step.

namespace engine {

struct TimeState {
    double time = 0.0;          // game time at the start of this frame's updates
    double unscaledTime = 0.0;  // real time since the host started
    double fixedTime = 0.0;     // game time of the last fixed step
    double fixedAccumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float speedUp = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not replayed as many fixed steps
    long frameCount = 0;
    bool inFixedStep = false;
};

// Static front end over the current scene host's time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
    static double unscaledTimeAsDouble();
    static float fixedDeltaTime();
    static float timeScale();
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale);
    static float speedUp();
    // Factors below 1 are taken as 1.
    static void SetSpeedUp(float factor);
    static long frameCount();
};

}  // namespace engine
