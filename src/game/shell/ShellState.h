#pragma once
// What the shell remembers across scene loads within one run: whether the next load opens at
// the title (the start of a run and Quit to title do; Continue, a result screen's buttons and
// Restart level go straight to the match), and whether the first run's help may be shown.
// Match tests that start at the upgrade panel switch both off.

namespace game {

class UserLevels;

struct ShellState {
    bool titleOnLoad = true;
    bool firstRunHelp = true;  // the help page before the first aim, until it has been seen
    // A window that the bot plays goes on when a person looks elsewhere.
    bool pauseOnFocusLoss = true;
    // The player's own levels, when the front end offers them; not owned.
    UserLevels* userLevels = nullptr;
};

}  // namespace game
