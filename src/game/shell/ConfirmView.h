#pragma once
// Asks before something that cannot be undone (New game, Restart level): the question, Yes
// and No. Yes runs what was asked for; No, like Back, closes the page.

#include <string>

#include "engine/core/Ref.h"
#include "game/shell/ShellPage.h"

namespace engine {
class Text;
}

namespace game {

class ConfirmView : public ShellPage {
public:
    using Answer = void (*)(ShellManager& shell);

    engine::Ref<engine::Text> questionText;
    std::string question;
    Answer onYes = nullptr;

    void Refresh() override;
};

}  // namespace game
