#pragma once
// "Your levels": the player's own level files, a page of rows at a time, each a button with the
// layout's name; a file that does not pass the check shows its problem and cannot be chosen.
// Choosing one plays it as every level on a progress of its own (UserLevels::Play); once its
// level has ended and a result button is pressed, or the player quits to the title, the next
// load is the title again on the player's own progress and campaign.
//
// Its parts are found by name: the rows' buttons "UserLevelButton0".., their labels
// "UserLevelName0".., the problem lines "UserLevelProblem0".., and "UserLevelsNote" (how many
// there are, or how to make one).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/presentation/UiNeededPart.h"
#include "game/shell/ShellPage.h"
#include "game/shell/UserLevels.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct ShellState;

class UserLevelsView : public ShellPage {
public:
    static constexpr int kRows = 6;

    ShellState* state = nullptr;  // the run's, which holds the user's levels if any

    static std::vector<UiNeededPart> NeededParts();
    // "Levels 7 to 9 of 9", "No levels of your own yet: ..."
    static std::string NoteText(int first, int shown, int count);

    void Start() override;
    void OnDestroy() override;
    void Refresh() override;

    // The buttons of the page.
    void PlayRow(int row);
    void TurnPage(int pages);

    const std::vector<UserLevelEntry>& entries() const { return entries_; }

private:
    struct Row {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> problem;
    };

    UserLevels* userLevels() const;
    void FindRows();
    void ShowRows();
    // Leaving a level of the user's for the title: a result button was pressed after its end,
    // or Quit to title.
    bool LeavesForTheTitle() const;

    std::vector<UserLevelEntry> entries_;
    std::vector<Row> rows_;
    engine::Ref<engine::Text> note_;
    int first_ = 0;  // the entry in the first row
    bool levelOver_ = false;
};

}  // namespace game
