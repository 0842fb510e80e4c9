#include "app/AutoplayBot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayButton.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/aiming/InputSystemManager.h"
#include "game/aiming/TrajectoryManager.h"
#include "game/castle/CastlePart.h"
#include "game/castle/CharacterBehavior.h"
#include "game/castle/EnemyCastleManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/economy/CoinSo.h"
#include "game/economy/UpgradeButton.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/presentation/UiManager.h"
#include "game/shell/HelpView.h"
#include "game/shell/ShellManager.h"
#include "game/shell/TitleView.h"
#include "game/weapons/DamageAble.h"

namespace app {
namespace {

constexpr int kFramesBetweenActions = 20;  // a person's pause to look
constexpr int kDragFrames = 8;
// Where drags begin, as a share of the screen: on the field, clear of the panels.
constexpr engine::Vector2 kDragStartShare{0.7f, 0.58f};
constexpr float kTargetHeight = 1.0f;   // aim at the body, not the feet, when no part holds it
constexpr float kArcRaiseStep = 12.0f;  // degrees higher after a blocked volley
constexpr float kArcRaiseLimit = 50.0f;

bool FullyShown(const engine::Ref<engine::UIView>& view) {
    return view && view->state() == engine::UIViewState::Visible;
}

// World units on the drag plane per screen pixel, as the aiming converts the pointer.
float WorldPerPixel(const engine::Camera& camera) {
    const float depth = camera.nearClipPlane;
    const engine::Vector3 a = camera.ScreenToWorldPoint({640.0f, 360.0f, depth});
    const engine::Vector3 b = camera.ScreenToWorldPoint({740.0f, 360.0f, depth});
    return glm::length(b - a) / 100.0f;
}

// What the enemy has left: the living archers' health together, which a late level's health
// times a castle of archers can take past int.
long long EnemyHealth(const game::GameReferenceManager& registry) {
    long long total = 0;
    for (const auto& enemy : registry.enemyCastleManager->characterBehaviors) {
        total += enemy->damageAble->isDeath ? 0 : std::max(enemy->damageAble->healthInfo, 0);
    }
    return total;
}

// Where the drag aims to bring its preview: the middle of the castle part the target stands
// on. A preview that touches the part aims the volley at its archers itself, and the middle
// leaves the most room for the hand's error; aimed at the body of an archer near the far edge
// of its part, a flat curve passes over the part and the volley flies unaimed.
engine::Vector3 AimPoint(const game::GameReferenceManager& registry,
                         const game::CharacterBehavior& target) {
    for (const engine::Ref<game::CastlePart>& part : registry.enemyCastleManager->castleParts) {
        const auto& archers = part->characterBehaviors;
        if (std::find(archers.begin(), archers.end(), &target) == archers.end() ||
            !part->dotCollider) {
            continue;
        }
        if (const auto* box = part->dotCollider->gameObject().GetComponent<engine::BoxCollider>()) {
            return box->bounds().center;
        }
    }
    return target.transform().position() + engine::Vector3(0.0f, kTargetHeight, 0.0f);
}

bool PlayerMayAim(const game::GameReferenceManager& registry) {
    const auto* brain = registry.mainCamera->GetComponent<engine::CameraBrain>();
    return registry.levelManager->isPlayerInput &&
           registry.inputSystemManager->playTurn == game::PlayTurn::PlayerTurn &&
           !registry.inputSystemManager->isDragging && (brain == nullptr || !brain->IsBlending());
}

}  // namespace

AutoplayBot::AutoplayBot(GameSession& session, float skill, std::uint64_t seed)
    : host_(session.host()),
      hand_(session.input()),
      random_(static_cast<std::mt19937::result_type>(seed)),
      planner_(skill, random_) {}

void AutoplayBot::BeforeFrame() {
    if (!hand_.busy() && game::GameReferenceManager::Instance) {
        game::GameReferenceManager& registry = *game::GameReferenceManager::Instance;
        if (!scene_) {  // a new level: a new visit to the shop
            scene_ = registry;
            shell_ = host_.FindObjectOfType<game::ShellManager>();
            shopped_ = false;
            waitFrames_ = kFramesBetweenActions;
        }
        if (waitFrames_ > 0) {
            --waitFrames_;
        } else {
            Decide(registry);
        }
    }
    hand_.BeforeFrame();
}

// The title and the first run's help come before the match, and a player passes them: Continue
// on the title, Back on the help.
bool AutoplayBot::PassShell() {
    const game::ShellManager* shell = shell_.Get();
    const game::ShellPage* top = shell != nullptr ? shell->Top() : nullptr;
    if (top == nullptr || !FullyShown(top->view)) {
        return false;
    }
    if (top == shell->titleView.Get()) {
        return TapButton(std::string(kTitleContinueButtonName));
    }
    if (top == shell->helpView.Get()) {
        return TapButton(std::string(kHelpBackButtonName));
    }
    return false;
}

void AutoplayBot::Decide(game::GameReferenceManager& registry) {
    bool acted = false;
    if (PassShell()) {
        acted = true;
    } else if (FullyShown(registry.chestPopView)) {
        acted = TapButton("ClaimButton");
    } else if (FullyShown(registry.winView)) {
        acted = TapButton("ContinueButton");
    } else if (FullyShown(registry.lostView)) {
        acted = TapButton("RestartButton");
    } else if (FullyShown(registry.upgradeView)) {
        if (!shopped_) {
            Shop(registry);
            acted = true;
        } else {
            acted = TapButton("PlayButton");
        }
    } else if (PlayerMayAim(registry)) {
        acted = true;
        if (!consideredPowerUp_) {
            // Now and then a power-up first, when the bar offers one.
            consideredPowerUp_ = true;
            const bool wantsOne = random_() % 2 == 0;
            if (wantsOne && (TapUsableButton("BombPowerUp") || TapUsableButton("HammerPowerUp"))) {
                waitFrames_ = kFramesBetweenActions;
                return;
            }
        }
        Shoot(registry);
        consideredPowerUp_ = false;
    }
    if (acted) {
        waitFrames_ = kFramesBetweenActions;
    }
}

void AutoplayBot::Shop(game::GameReferenceManager& registry) {
    shopped_ = true;
    std::vector<game::UpgradeButton*> upgrades;
    host_.FindObjectsOfType(upgrades);
    const int wallet = registry.uiManager->coinSo->totalNumberOfCoin;
    game::UpgradeButton* cheapest = nullptr;
    int lowest = std::numeric_limits<int>::max();
    for (game::UpgradeButton* upgrade : upgrades) {
        const auto* button = upgrade->GetComponent<engine::Button>();
        if (button == nullptr || !button->IsInteractable() || upgrade->IsAtTopLevel()) {
            continue;
        }
        const int price = upgrade->NextPrice();
        if (price <= wallet && price < lowest) {
            cheapest = upgrade;
            lowest = price;
        }
    }
    if (cheapest != nullptr) {
        hand_.Tap(ScreenCentre(cheapest->gameObject()));
    }
}

void AutoplayBot::Shoot(game::GameReferenceManager& registry) {
    const game::InputSystemManager& aiming = *registry.inputSystemManager;
    const long long enemyHealth = EnemyHealth(registry);
    if (enemyHealth == enemyHealthAtLastShot_) {
        // Blocked again: another target and another arc, not the same shot once more.
        ++blockedVolleys_;
        std::uniform_real_distribution<float> jitter(0.0f, kArcRaiseStep * 0.5f);
        arcRaise_ = arcRaise_ + kArcRaiseStep > kArcRaiseLimit ? jitter(random_)
                                                               : arcRaise_ + kArcRaiseStep;
    } else {
        blockedVolleys_ = 0;
        arcRaise_ = 0.0f;
    }
    enemyHealthAtLastShot_ = enemyHealth;
    std::vector<const game::CharacterBehavior*> living;
    for (const auto& enemy : registry.enemyCastleManager->characterBehaviors) {
        if (!enemy->damageAble->isDeath) {
            living.push_back(enemy.Get());
        }
    }
    if (living.empty()) {
        return;
    }
    const game::CharacterBehavior& target =
        *living[static_cast<std::size_t>(blockedVolleys_) % living.size()];
    const engine::Vector3 from =
        registry.playerCastleManager->playerTrajectorySpawnTransform->position();
    const engine::Vector3 to = AimPoint(registry, target);
    const AimLimits limits{aiming.minimumAngle, aiming.maximumAngle,
                           registry.trajectoryManager->maxForce,
                           glm::length(engine::Physics::gravity())};
    const Aim aim = planner_.Plan({from.x, from.y}, {to.x, to.y}, limits, arcRaise_);
    const float pixels =
        aim.force / (aiming.initialPushValue * WorldPerPixel(*registry.mainCamera));
    const float radians = glm::radians(aim.angle);
    // Pulling back: the pointer goes the opposite way of the shot.
    const engine::Vector2 start =
        kDragStartShare * engine::Vector2(engine::Screen::width(), engine::Screen::height());
    const engine::Vector2 end =
        start - engine::Vector2(std::cos(radians), std::sin(radians)) * pixels;
    hand_.Drag(start, end, kDragFrames);
    ++shotsFired_;
}

bool AutoplayBot::TapUsableButton(const std::string& name) {
    return TapButton(name, true);
}

bool AutoplayBot::TapButton(const std::string& name, bool onlyWhenUsable) {
    std::vector<engine::Button*> buttons;
    host_.FindNamedObjectsOfType(buttons, name);
    for (engine::Button* button : buttons) {
        if (!onlyWhenUsable || button->IsInteractable()) {
            hand_.Tap(ScreenCentre(button->gameObject()));
            return true;
        }
    }
    return false;
}

}  // namespace app
