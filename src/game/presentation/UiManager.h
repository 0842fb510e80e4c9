#pragma once
// Writes the HUD and opens and closes the game's views. The match flow calls the members
// below; the HUD itself comes with the presentation subsystem.

#include "engine/core/Component.h"

namespace game {

class UiManager : public engine::Component {
public:
    virtual void UpdateLevelText(int levelCount);
    virtual void UpdatePlayerAmountInfo(int value);
    virtual void UpdateEnemyAmountInfo(int value);
    virtual void OnGameWinResponse();
    virtual void OnGameLostResponse();
};

}  // namespace game
