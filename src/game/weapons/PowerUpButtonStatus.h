/*
 * Says whether a power-up button can be pressed or not.
 */
#pragma once

namespace game {

enum class PowerUpButtonStatus { Active = 0, DeActive = 1 };

}  // namespace game
