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
    float aimedForceSpread = 0.0f;  // 0: the enemy's force is drawn from its range
    float lateAimedForceSpread = 0.0f;
    int aimedForceSpreadLevels = 0;          // 0: aimedForceSpread at every level
    float aimedForceSpreadPerVolley = 1.0f;  // the spread's factor for each volley of a level
    int aimedArchers = 1;                    // archers that aim each at a target of its own
    int lateAimedArchers = 1;
    int aimedArchersLevels = 0;  // 0: aimedArchers at every level
};

}  // namespace game
