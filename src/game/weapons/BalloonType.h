#pragma once
// The colour of a balloon, which picks the effect of its burst and of its platform's
// explosion: a black balloon shows `bombBalloon`, a red one `normalBalloon`.

namespace game {

enum class BalloonType { Black = 0, Red = 1 };

}  // namespace game
