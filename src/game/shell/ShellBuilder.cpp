/*
 * Creates the shell object, then lets the layout builder make the elements and call back into
 * ShellHooks, which looks up each binding or action name in ShellBindings and applies it to the
 * new shell. Names that are not found are skipped.
 */
#include "game/shell/ShellBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Button.h"
#include "game/GameAssets.h"
#include "game/presentation/UiLayoutBuilder.h"
#include "game/shell/ShellBindings.h"
#include "game/shell/ShellManager.h"
#include "game/shell/TitleView.h"

namespace game {
namespace {

// The shell's names: its pages and parts, and its operations.
class ShellHooks final : public UiLayoutHooks {
public:
    explicit ShellHooks(ShellManager& shell) : shell_(shell) {}

    void Bind(engine::GameObject& element, std::string_view binding) override {
        if (const ShellBinding* found = ShellBindings::FindBinding(binding)) {
            found->apply(element, shell_);
        }
    }

    void Wire(engine::Button& button, std::string_view action) override {
        if (const ShellAction* found = ShellBindings::FindAction(action)) {
            // The handler copies the function pointer and the shell's address because the hooks
            // object is a local of Build and is gone before a button can be pressed.
            auto run = found->run;
            ShellManager* shell = &shell_;
            // The button and the shell live and die with the same scene.
            button.onClick.Subscribe(&button, [run, shell] { run(*shell); });
        }
    }

private:
    ShellManager& shell_;
};

}  // namespace

ShellManager& ShellBuilder::Build(engine::SceneHost& host, GameAssets& assets) {
    ShellManager& shell = host.CreateObject("Shell").AddComponent<ShellManager>();
    // Set before the layout is built, since binding the user levels page reads it.
    shell.state = &assets.shellState;
    shell.progressKeys = assets.ProgressKeys();
    ShellHooks hooks(shell);
    UiLayoutBuilder::Build(host, assets.shellLayout, hooks);
    if (shell.titleView) {
        shell.titleView->levelInformationSo = &assets.levelInformationSo;
    }
    return shell;
}

}  // namespace game
