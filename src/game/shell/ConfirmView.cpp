/*
 * Copies the question into its text element when one is set.
 */
#include "game/shell/ConfirmView.h"

#include "engine/ui/Text.h"

namespace game {

void ConfirmView::Refresh() {
    if (questionText) {
        questionText->SetText(question);
    }
}

}  // namespace game
