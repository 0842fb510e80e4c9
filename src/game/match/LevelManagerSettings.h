#pragma once
// The authored values of the level driver (assets/config/match.json).

namespace game {

struct LevelManagerSettings {
    int standoffVolleys = 0;  // 0: a level without hits never ends by itself
};

}  // namespace game
