/*
 * Puts the stored figures into the page's texts by element name on every Refresh; counts of a
 * running level appear only once saved, and a name with no text is passed over.
 */
#include "game/shell/StatisticsView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shell/StatisticsPage.h"
#include "game/shell/StatisticsStore.h"

namespace game {

void StatisticsView::Refresh() {
    std::vector<engine::Text*> texts;
    gameObject().GetComponentsInChildren(texts, true);
    for (const StatisticsLine& line : StatisticsPage::Lines(StatisticsStore::Load())) {
        for (engine::Text* text : texts) {
            if (text->gameObject().name == line.element) {
                text->SetText(line.value);
            }
        }
    }
}

}  // namespace game
