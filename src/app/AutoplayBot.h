#pragma once
// Plays the game scene as a person does, through the pointer: passes the title (Continue) and
// the first run's help (Back), buys the cheapest upgrade it can
// pay for, presses Play, aims each volley with a drag whose preview reaches the middle of the
// castle part its target stands on, so that the volley aims itself (with an error that grows
// as the skill falls), claims chest rewards and now and then loads a power-up onto an archer
// before a volley, and presses Continue after a win and Restart after a loss. It reads the
// screen's state from the scene as a player's eyes would.

#include <cstdint>
#include <random>
#include <string>

#include "app/AimPlanner.h"
#include "app/BotHand.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SceneHost;
}  // namespace engine

namespace game {
class GameReferenceManager;
class ShellManager;
}  // namespace game

namespace app {

class GameSession;

class AutoplayBot {
public:
    AutoplayBot(GameSession& session, float skill, std::uint64_t seed);

    // Decides and pushes this frame's pointer events; call before each frame.
    void BeforeFrame();
    int shotsFired() const { return shotsFired_; }

private:
    void Decide(game::GameReferenceManager& registry);
    bool PassShell();
    void Shop(game::GameReferenceManager& registry);
    void Shoot(game::GameReferenceManager& registry);
    // Taps the active button of that name; false when there is none.
    bool TapButton(const std::string& name, bool onlyWhenUsable = false);
    // The same, only when the button takes clicks now.
    bool TapUsableButton(const std::string& name);

    engine::SceneHost& host_;
    BotHand hand_;
    std::mt19937 random_;
    AimPlanner planner_;
    engine::Ref<game::GameReferenceManager> scene_;  // the scene it last acted in
    engine::Ref<game::ShellManager> shell_;          // that scene's title and help, found once
    bool shopped_ = false;
    bool consideredPowerUp_ = false;  // this turn's chance of a power-up was taken
    // A volley that hurt nobody was blocked, most likely by a wall in front of the target:
    // the next one goes higher, as a player tries a lob, and at the next archer.
    long long enemyHealthAtLastShot_ = -1;
    float arcRaise_ = 0.0f;
    int blockedVolleys_ = 0;  // in a row
    int waitFrames_ = 0;
    int shotsFired_ = 0;
};

}  // namespace app
