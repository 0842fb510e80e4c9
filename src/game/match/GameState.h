#pragma once

namespace game {

// Only PreGame and GameOver are ever entered; the others are kept for their numbers.
enum class GameState { PreGame = 0, GameRunning = 1, GamePaused = 2, GameOver = 3 };

}  // namespace game
