#pragma once
// The game around the match: the title screen, the pause menu and the pages opened from them
// (help, settings, statistics, a confirmation), built from assets/ui/shell-ui.json on a canvas
// above the HUD.
//
// Pages sit on a stack: Open shows a page over the current one (which hides until it is back
// on top), Back closes the topmost. Esc goes Back on a page; with no page open, Esc, P, the
// HUD's pause button and the window losing focus pause the game: the time scale goes to 0 (as
// the chest pop-up sets it) and the level clock stops; Resume, or Back on the pause menu, puts
// back the scale that was set before, so slow motion and a chest pop-up outlast a pause. The
// title cannot be paused or closed by Back. Holding Space or the HUD's ">>" button speeds the
// game up 4 times (Time's speed-up, apart from the time scale) while no page is open and it is
// not the player's turn: the enemy's volley and the camera's pans.
//
// How a page gets its parts: each top-level page element is bound to its page's name
// ("titleView", "pauseView", ...), which adds the page component to it; its texts and other
// parts are bound by name to that component's fields, and its buttons run shell actions. Both
// are entries of the tables in ShellBindings.cpp, one line each.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/ConfirmView.h"

namespace engine {
class Button;
}

namespace game {

class GameReferenceManager;
class HelpView;
class PauseView;
class SettingsView;
class ShellPage;
class StatisticsView;
class TitleView;
class UserLevelsView;
struct ShellState;

class ShellManager : public engine::Component {
public:
    static constexpr float kFastForwardSpeed = 4.0f;

    ShellState* state = nullptr;            // the run's, across scene loads
    std::vector<std::string> progressKeys;  // what New game clears
    engine::Ref<TitleView> titleView;
    engine::Ref<PauseView> pauseView;
    engine::Ref<HelpView> helpView;
    engine::Ref<SettingsView> settingsView;
    engine::Ref<StatisticsView> statisticsView;
    engine::Ref<ConfirmView> confirmView;
    engine::Ref<UserLevelsView> userLevelsView;
    engine::Ref<engine::Button> fastForwardButton;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The page stack.
    void Open(ShellPage& page);
    void Back();
    ShellPage* Top() const;
    bool anyPageOpen() const { return !stack_.empty(); }

    // Title.
    void ContinueFromTitle();
    void AskNewGame();
    void Quit();
    // Pause.
    void Pause();
    // Pauses with another page than the pause menu on top; closing it resumes.
    void Pause(ShellPage& page);
    void Resume();
    bool paused() const { return paused_; }
    void AskRestartLevel();
    void QuitToTitle();
    // Yes on the confirmation page.
    void Confirm();
    // Reloads the scene, at the title or straight into the level, with the player's castle
    // made afresh from the stored keys (after they changed under it).
    void ReloadWithFreshCastle(bool atTitle);

private:
    void Ask(std::string question, ConfirmView::Answer onYes);
    void StartNewGame();
    void RestartLevel();
    void ReadKeys();
    // The help page, once, when a first run's player may aim for the first time.
    void OfferFirstRunHelp();
    void UpdateFastForward();
    bool PlayersTurn() const;
    // Leaves the pause and its pages before the scene reloads.
    void LeaveForReload();

    std::vector<engine::Ref<ShellPage>> stack_;
    engine::Ref<GameReferenceManager> registry_;
    float scaleBeforePause_ = 1.0f;
    bool paused_ = false;
    bool leaving_ = false;
};

}  // namespace game
