/*
 * Counts seconds in a coroutine that Pause stops and Resume replaces with one waiting out the rest
 * of the interrupted second. Pausing twice, or resuming when not paused, changes nothing.
 */
#include "game/match/LevelTimeCalculator.h"

#include "engine/core/Time.h"

namespace game {

void LevelTimeCalculator::GameStartResponse() {
    isTimerStop = false;
    timeCount = 0;
    // At most one tick is ever pending: a second start replaces the running count.
    StopCoroutine(_tick);
    _running = true;
    _paused = false;
    _tick = StartCoroutine(TickCo(1.0));
}

void LevelTimeCalculator::GameOverResponse() {
    isTimerStop = true;
    _running = false;
}

void LevelTimeCalculator::Pause() {
    if (!_running || _paused) {
        return;
    }
    _paused = true;
    _pausedIntoSecond = engine::Time::unscaledTimeAsDouble() - _secondStartedAt;
    StopCoroutine(_tick);
    _tick = 0;
}

void LevelTimeCalculator::Resume() {
    if (!_paused) {
        return;
    }
    _paused = false;
    if (_running && !isTimerStop) {
        _tick = StartCoroutine(TickCo(1.0 - _pausedIntoSecond));
    }
}

engine::Coroutine LevelTimeCalculator::TickCo(double firstWait) {
    double wait = firstWait;
    for (;;) {
        // Backdated by the part already served: resuming with 0.6 to wait puts the start 0.4 back,
        // so a pause 0.2 later stores 0.6, not 0.2.
        _secondStartedAt = engine::Time::unscaledTimeAsDouble() - (1.0 - wait);
        co_await engine::WaitForSecondsRealtime(wait);
        if (isTimerStop) {
            co_return;
        }
        ++timeCount;
        wait = 1.0;
    }
}

}  // namespace game
