#include "game/shell/ShellManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/aiming/InputSystemManager.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameManager.h"
#include "game/match/GameReferenceManager.h"
#include "game/match/LevelManager.h"
#include "game/match/LevelTimeCalculator.h"
#include "game/shell/HelpView.h"
#include "game/shell/PauseView.h"
#include "game/shell/SettingsView.h"
#include "game/shell/ShellState.h"
#include "game/shell/StatisticsView.h"
#include "game/shell/TitleView.h"

namespace game {

void ShellManager::Start() {
    registry_ = GameReferenceManager::Instance;
    if (state != nullptr && state->titleOnLoad && titleView) {
        Open(*titleView);
    }
    if (state != nullptr && state->firstRunHelp && engine::Prefs::HasKey(HelpView::kSeenKey)) {
        state->firstRunHelp = false;
    }
}

void ShellManager::OnDestroy() {
    engine::Time::SetSpeedUp(1.0f);
}

void ShellManager::Update() {
    ReadKeys();
    OfferFirstRunHelp();
    UpdateFastForward();
}

void ShellManager::OfferFirstRunHelp() {
    if (state == nullptr || !state->firstRunHelp || anyPageOpen() || !PlayersTurn()) {
        return;
    }
    state->firstRunHelp = false;
    engine::Prefs::SetInt(HelpView::kSeenKey, 1);
    // The level stands still while the player reads; closing the help goes straight back.
    Pause(*helpView);
}

void ShellManager::ReadKeys() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Escape) && anyPageOpen()) {
        Back();
    } else if (Input::GetKeyDown(Key::P) && paused_ && Top() == pauseView.Get()) {
        Resume();
    } else if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P) ||
               (Input::focusLostThisFrame() && (state == nullptr || state->pauseOnFocusLoss))) {
        Pause();
    }
}

void ShellManager::UpdateFastForward() {
    const bool held = engine::Input::GetKey(engine::Key::Space) ||
                      (fastForwardButton && fastForwardButton->held());
    engine::Time::SetSpeedUp(held && !anyPageOpen() && !PlayersTurn() ? kFastForwardSpeed : 1.0f);
}

// The player's own turn runs at the player's pace: only what the player waits for is hurried.
bool ShellManager::PlayersTurn() const {
    return registry_ && registry_->levelManager->isPlayerInput &&
           registry_->inputSystemManager->playTurn == PlayTurn::PlayerTurn;
}

void ShellManager::Open(ShellPage& page) {
    if (ShellPage* top = Top()) {
        if (top == &page) {
            return;
        }
        top->Hide();
    }
    stack_.erase(std::remove(stack_.begin(), stack_.end(), &page), stack_.end());
    stack_.emplace_back(page);
    page.Show();
}

void ShellManager::Back() {
    ShellPage* top = Top();
    if (top == nullptr || top == titleView.Get()) {
        return;
    }
    if (top == pauseView.Get()) {
        Resume();
        return;
    }
    stack_.pop_back();
    top->Hide();
    if (ShellPage* below = Top()) {
        below->Show();
    } else if (paused_) {
        Resume();  // the last page of a pause without its menu
    }
}

ShellPage* ShellManager::Top() const {
    return stack_.empty() ? nullptr : stack_.back().Get();
}

void ShellManager::ContinueFromTitle() {
    if (state != nullptr) {
        state->titleOnLoad = false;
    }
    stack_.clear();
    titleView->Hide();
}

void ShellManager::AskNewGame() {
    Ask("Start a new game? Your levels, coins and upgrades are lost; settings and statistics "
        "stay.",
        [](ShellManager& shell) { shell.StartNewGame(); });
}

void ShellManager::StartNewGame() {
    for (const std::string& key : progressKeys) {
        engine::Prefs::Store().DeleteKey(key);
    }
    // The shared assets hold the progress read at start; a fresh scene reads the keys again.
    ReloadWithFreshCastle(true);
}

void ShellManager::ReloadWithFreshCastle(bool atTitle) {
    if (state != nullptr) {
        state->titleOnLoad = atTitle;
    }
    LeaveForReload();
    GameManager::Instance->GameOver();
    // The player's castle outlives reloads with the parts and archers bought; without it the
    // reload builds a fresh one from the stored keys, which then stays.
    if (PlayerCastleManager::Instance) {
        engine::Destroy(PlayerCastleManager::Instance->gameObject());
    }
}

void ShellManager::Quit() {
    engine::Application::Quit();
}

void ShellManager::Pause() {
    Pause(*pauseView);
}

void ShellManager::Pause(ShellPage& page) {
    if (paused_ || anyPageOpen() || leaving_) {
        return;
    }
    paused_ = true;
    scaleBeforePause_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetSpeedUp(1.0f);
    if (registry_ && registry_->levelManager) {
        registry_->levelManager->levelTimeCalculator->Pause();
    }
    Open(page);
}

void ShellManager::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    for (const engine::Ref<ShellPage>& page : stack_) {
        if (page) {
            page->Hide();
        }
    }
    stack_.clear();
    engine::Time::SetTimeScale(scaleBeforePause_);
    if (registry_ && registry_->levelManager) {
        registry_->levelManager->levelTimeCalculator->Resume();
    }
}

void ShellManager::AskRestartLevel() {
    Ask("Restart this level? What it has earned so far is lost.",
        [](ShellManager& shell) { shell.RestartLevel(); });
}

void ShellManager::RestartLevel() {
    LeaveForReload();
    GameManager::Instance->GameOver();
}

void ShellManager::QuitToTitle() {
    if (state != nullptr) {
        state->titleOnLoad = true;
    }
    LeaveForReload();
    GameManager::Instance->GameOver();
}

void ShellManager::LeaveForReload() {
    // The scene goes at the end of this frame; a pause now would outlive it in the time scale.
    leaving_ = true;
    paused_ = false;
    stack_.clear();
    // A fresh level runs at full speed, whatever was slowed or held when it was left.
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetSpeedUp(1.0f);
}

void ShellManager::Ask(std::string question, ConfirmView::Answer onYes) {
    confirmView->question = std::move(question);
    confirmView->onYes = onYes;
    Open(*confirmView);
}

void ShellManager::Confirm() {
    const ConfirmView::Answer answer = confirmView->onYes;
    confirmView->onYes = nullptr;
    Back();
    if (answer != nullptr) {
        answer(*this);
    }
}

}  // namespace game
