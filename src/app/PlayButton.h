#pragma once
// Presses the scene's Play button the way a player does: a pointer press and release at the
// button's centre, delivered in the next frame.

#include <string_view>

namespace app {

class GameSession;

// The object name the game gives its Play button.
inline constexpr std::string_view kPlayButtonName = "PlayButton";

// False when the scene has no active Play button.
bool PressPlay(GameSession& session);

}  // namespace app
