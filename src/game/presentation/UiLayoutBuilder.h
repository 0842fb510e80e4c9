#pragma once
// Makes a UI from its layout: one canvas, the element tree with its parts, each binding handed
// to the layout's hooks as its element is made (before its children, so a page's own component
// is there when its parts are bound) and each button wired to its actions through them. Every
// element can be found by its name afterwards, for the builders of the upgrade panel and the
// power-up bar. The game's HUD binds to the registry and the UI manager (UiBindings); the
// shell's menus bind to the shell (ShellBindings).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/presentation/UiLayoutDesc.h"

namespace engine {
class Button;
class GameObject;
class SceneHost;
}  // namespace engine

namespace game {

class GameReferenceManager;
class UiManager;

class UiLayout {
public:
    // The element of that name; null when the layout has none.
    engine::GameObject* Find(const std::string& name) const;

private:
    friend class UiLayoutBuilder;
    std::map<std::string, engine::Ref<engine::GameObject>> elements_;
};

// What a layout's names mean to the code it is built for.
class UiLayoutHooks {
public:
    virtual ~UiLayoutHooks() = default;
    // An element bound to `binding` (a name its reader accepted), with its parts made.
    virtual void Bind(engine::GameObject& element, std::string_view binding) = 0;
    // A click on `button` runs `action` (a name its reader accepted).
    virtual void Wire(engine::Button& button, std::string_view action) = 0;
};

class UiLayoutBuilder {
public:
    // The game's HUD, panels and result screens.
    static UiLayout Build(engine::SceneHost& host, const UiLayoutDesc& desc,
                          GameReferenceManager& registry, UiManager& ui);
    static UiLayout Build(engine::SceneHost& host, const UiLayoutDesc& desc, UiLayoutHooks& hooks);

private:
    explicit UiLayoutBuilder(UiLayoutHooks& hooks) : hooks_(hooks) {}

    void BuildElement(engine::GameObject& parent, const UiElementDesc& desc);
    void AddParts(engine::GameObject& object, const UiElementDesc& desc);
    void WireButton(engine::GameObject& object, const UiButtonDesc& desc);

    UiLayoutHooks& hooks_;
    UiLayout layout_;
};

}  // namespace game
