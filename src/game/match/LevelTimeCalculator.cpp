#include "game/match/LevelTimeCalculator.h"

namespace game {

void LevelTimeCalculator::GameStartResponse() {
    isTimerStop = false;
    timeCount = 0;
    // At most one tick is ever pending: a second start replaces the running count.
    StopCoroutine(_tick);
    _tick = StartCoroutine(TickCo());
}

void LevelTimeCalculator::GameOverResponse() {
    isTimerStop = true;
}

engine::Coroutine LevelTimeCalculator::TickCo() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0);
        if (isTimerStop) {
            co_return;
        }
        ++timeCount;
    }
}

}  // namespace game
