#pragma once
// The level clock: whole seconds of real time from Play to the result. Slow motion and the
// paused chest pop-up do not stretch it; the player's pause stops it, and on Resume it goes on
// from the part of a second it had reached.

#include "engine/core/Component.h"

namespace game {

class LevelTimeCalculator : public engine::Component {
public:
    int timeCount = 0;
    bool isTimerStop = false;

    void GameStartResponse();
    void GameOverResponse();
    void Pause();
    void Resume();

private:
    // Counts a second `firstWait` seconds from now, then one each second.
    engine::Coroutine TickCo(double firstWait);

    engine::CoroutineId _tick = 0;
    bool _running = false;  // started and not stopped
    bool _paused = false;
    double _secondStartedAt = 0.0;  // real time at which the pending second began
    double _pausedIntoSecond = 0.0;
};

}  // namespace game
