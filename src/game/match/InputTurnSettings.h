#pragma once
// The authored values of the turn sequencer (assets/config/match.json).

namespace game {

struct InputTurnSettings {
    float resetBowValue = 0.0f;
    float bowTurnWait = 0.0f;
    float minThrowForce = 0.0f;
    float maxThrowForce = 0.0f;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
};

}  // namespace game
