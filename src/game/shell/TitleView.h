#pragma once
// The title screen: the game's name, Continue (or Play on a first run), New game, Settings,
// Help, Statistics and Quit.

#include <string>

#include "engine/core/Ref.h"
#include "game/shell/ShellPage.h"

namespace engine {
class Text;
}

namespace game {

class LevelInformationSo;

class TitleView : public ShellPage {
public:
    engine::Ref<engine::Text> continueLabel;
    LevelInformationSo* levelInformationSo = nullptr;

    // "Play" before the first level was won, else "Continue - level N", N as the HUD shows it.
    static std::string ContinueLabel(const LevelInformationSo& levels);

    void Refresh() override;
};

}  // namespace game
