#include "game/shell/UserLevelsView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/castle/PlayerCastleManager.h"
#include "game/match/GameManager.h"
#include "game/shell/ShellManager.h"
#include "game/shell/ShellState.h"

namespace game {
namespace {

constexpr std::string_view kNeededBy = "the Your levels page";
constexpr const char* kNote = "UserLevelsNote";

std::string RowElement(const char* part, int row) {
    return std::string("UserLevel") + part + std::to_string(row);
}

template <class T>
engine::Ref<T> Named(const std::vector<T*>& parts, const std::string& name) {
    for (T* part : parts) {
        if (part->gameObject().name == name) {
            return *part;
        }
    }
    return {};
}

void Switch(engine::Component* part, bool on) {
    if (part != nullptr) {
        part->gameObject().SetActive(on);
    }
}

}  // namespace

std::vector<UiNeededPart> UserLevelsView::NeededParts() {
    std::vector<UiNeededPart> parts;
    for (int row = 0; row < kRows; ++row) {
        // A row without a level to show is switched off.
        parts.push_back({RowElement("Button", row), UiPart::Button, kNeededBy, true});
        parts.push_back({RowElement("Name", row), UiPart::Text, kNeededBy, true});
        parts.push_back({RowElement("Problem", row), UiPart::Text, kNeededBy, true});
    }
    parts.push_back({kNote, UiPart::Text, kNeededBy});
    return parts;
}

std::string UserLevelsView::NoteText(int first, int shown, int count) {
    if (count == 0) {
        return "No levels of your own yet: make one with quellmoor edit, or put layout files in "
               "levels/ in the data folder.";
    }
    if (shown == count) {
        return count == 1 ? "1 level" : std::to_string(count) + " levels";
    }
    return "Levels " + std::to_string(first + 1) + " to " + std::to_string(first + shown) + " of " +
           std::to_string(count);
}

void UserLevelsView::Start() {
    // The end of a level of the user's: the next load goes back to the title.
    if (GameManager::Instance) {
        GameManager::Instance->PlayerWinAction.Subscribe(this, [this] { levelOver_ = true; });
        GameManager::Instance->EnemyWinAction.Subscribe(this, [this] { levelOver_ = true; });
    }
}

void UserLevelsView::OnDestroy() {
    if (GameManager::Instance) {
        GameManager::Instance->PlayerWinAction.Unsubscribe(this);
        GameManager::Instance->EnemyWinAction.Unsubscribe(this);
    }
    if (!LeavesForTheTitle()) {
        return;
    }
    // The scene is going, with everything that stores into the level's progress (the shell is
    // made last, so it goes last); the next one is built on the player's own.
    userLevels()->Leave();
    state->titleOnLoad = true;
    // The castle that outlives reloads was bought on the level's progress; the player's is
    // built afresh from the player's store.
    if (PlayerCastleManager::Instance) {
        engine::Destroy(PlayerCastleManager::Instance->gameObject());
    }
}

bool UserLevelsView::LeavesForTheTitle() const {
    // Only a reload keeps the game manager: when the host itself goes, so may the run's state
    // and the front end's levels, before it.
    if (!GameManager::Instance || GameManager::Instance->gameObject().isMarkedForDestroy()) {
        return false;
    }
    const UserLevels* levels = userLevels();
    // A result's buttons and Quit to title end the level with GameOver, which starts a new one.
    return levels != nullptr && levels->playing() &&
           GameManager::Instance->gameState == GameState::PreGame &&
           (levelOver_ || state->titleOnLoad);
}

UserLevels* UserLevelsView::userLevels() const {
    return state != nullptr ? state->userLevels : nullptr;
}

void UserLevelsView::Refresh() {
    UserLevels* levels = userLevels();
    entries_ = levels != nullptr ? levels->List() : std::vector<UserLevelEntry>();
    if (rows_.empty()) {
        FindRows();
    }
    TurnPage(0);
}

void UserLevelsView::FindRows() {
    std::vector<engine::Button*> buttons;
    std::vector<engine::Text*> texts;
    gameObject().GetComponentsInChildren(buttons, true);
    gameObject().GetComponentsInChildren(texts, true);
    for (int row = 0; row < kRows; ++row) {
        rows_.push_back({Named(buttons, RowElement("Button", row)),
                         Named(texts, RowElement("Name", row)),
                         Named(texts, RowElement("Problem", row))});
    }
    note_ = Named(texts, kNote);
}

void UserLevelsView::TurnPage(int pages) {
    const int count = static_cast<int>(entries_.size());
    const int lastFirst = count == 0 ? 0 : (count - 1) / kRows * kRows;
    first_ = std::clamp(first_ + pages * kRows, 0, lastFirst);
    ShowRows();
}

void UserLevelsView::ShowRows() {
    const int count = static_cast<int>(entries_.size());
    const int shown = std::clamp(count - first_, 0, kRows);
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const Row& parts = rows_[static_cast<std::size_t>(row)];
        const bool used = row < shown;
        Switch(parts.button.Get(), used);
        Switch(parts.problem.Get(), used);
        if (!used) {
            continue;
        }
        const UserLevelEntry& entry = entries_[static_cast<std::size_t>(first_ + row)];
        if (parts.name) {
            parts.name->SetText(entry.name);
        }
        if (parts.problem) {
            parts.problem->SetText(entry.problem);
        }
        if (parts.button) {
            parts.button->interactable = entry.problem.empty();
        }
    }
    if (note_) {
        note_->SetText(NoteText(first_, shown, count));
    }
}

void UserLevelsView::PlayRow(int row) {
    const auto index = static_cast<std::size_t>(first_ + row);
    UserLevels* levels = userLevels();
    if (levels == nullptr || row < 0 || row >= kRows || index >= entries_.size() ||
        !entries_[index].problem.empty()) {
        return;
    }
    if (!levels->Play(index)) {
        Refresh();  // the file changed since it was listed: the list says how now
        return;
    }
    shell->ReloadWithFreshCastle(false);
}

}  // namespace game
