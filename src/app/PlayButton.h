#pragma once
// Presses the scene's Play button the way a player does: a pointer press and release at the
// button's centre, delivered in the next frame.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace app {

class GameSession;

// The object name the game gives its Play button.
inline constexpr std::string_view kPlayButtonName = "PlayButton";

// False when the scene has no active Play button.
bool PressPlay(GameSession& session);

// The screen point, in pixels, at the centre of a UI element (an object with a RectTransform
// under a Canvas), where a tap on it lands.
engine::Vector2 ScreenCentre(const engine::GameObject& element);

}  // namespace app
