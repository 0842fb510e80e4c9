/*
 * Shows and hides a page's view, refreshing the contents first so that it opens with current
 * values.
 */
#include "game/shell/ShellPage.h"

#include "engine/ui/UIView.h"

namespace game {

void ShellPage::Show() {
    Refresh();
    view->Show();
}

void ShellPage::Hide() {
    view->Hide();
}

bool ShellPage::isShown() const {
    return view && view->takesInput();
}

}  // namespace game
