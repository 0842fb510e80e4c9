/*
 * Each accessor looks up the current host's time state anew, so values follow whichever host is
 * current and one must exist. The clamps on writes keep the time scale at 0 or above and the
 * speed-up at 1 or above.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/SceneHost.h"

namespace engine {
namespace {
TimeState& State() {
    return SceneHost::Current().time();
}
}  // namespace

float Time::deltaTime() {
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
// Like deltaTime, this switches clocks inside a fixed step, so code shared by both update kinds
// reads a matching pair.
double Time::timeAsDouble() {
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedTime : state.time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
float Time::speedUp() {
    return State().speedUp;
}
void Time::SetSpeedUp(float factor) {
    State().speedUp = std::max(1.0f, factor);
}
long Time::frameCount() {
    return State().frameCount;
}

}  // namespace engine
