#pragma once
// Presses the scene's Play button the way a player does: a pointer press and release at the
// button's centre, delivered in the next frame; when the title is up, a tap on its Continue
// comes first in the same frame (the title stops taking the pointer as it starts to fade).

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace app {

class GameSession;

// The object name the game gives its Play button.
inline constexpr std::string_view kPlayButtonName = "PlayButton";
// The title's Continue (Play on a first run), and the help page's Back.
inline constexpr std::string_view kTitleContinueButtonName = "TitleContinueButton";
inline constexpr std::string_view kHelpBackButtonName = "HelpBackButton";

// False when the scene has no active Play button.
bool PressPlay(GameSession& session);
// Taps the active button of that name, usable or not; false when there is none.
bool TapButton(GameSession& session, std::string_view name);

// The screen point, in pixels, at the centre of a UI element (an object with a RectTransform
// under a Canvas), where a tap on it lands.
engine::Vector2 ScreenCentre(const engine::GameObject& element);

}  // namespace app
