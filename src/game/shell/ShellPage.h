#pragma once
// A page of the shell: a top-level element of shell-ui.json with a view part, bound by name to
// its page component (TitleView, PauseView, ...), which the binding adds to the element. The
// shell opens pages on a stack; only the topmost is shown. Refresh runs each time the page
// opens or comes back to the top, to write what it shows from the game's state.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIView;
}

namespace game {

class ShellManager;

class ShellPage : public engine::Component {
public:
    engine::Ref<engine::UIView> view;
    ShellManager* shell = nullptr;  // the scene's shell, which outlives its pages

    virtual void Refresh() {}
    void Show();
    void Hide();
    bool isShown() const;
};

}  // namespace game
