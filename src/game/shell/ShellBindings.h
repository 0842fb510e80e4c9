#pragma once
// What an element of the shell's layout (shell-ui.json) may be bound to and what its buttons
// may do: the pages and their parts by name, and the shell's operations. The layout reader
// checks shell-ui.json against these tables (through Schema) and requires every entry of both;
// the shell's builder applies them. A page's new part or button is one line in each table.

#include <span>
#include <string_view>

#include "game/presentation/UiLayoutSchema.h"

namespace engine {
class GameObject;
}

namespace game {

class ShellManager;

struct ShellBinding {
    std::string_view name;
    UiBindKind kind;
    void (*apply)(engine::GameObject& element, ShellManager& shell);
};

struct ShellAction {
    std::string_view name;
    void (*run)(ShellManager& shell);
};

class ShellBindings {
public:
    static std::span<const ShellBinding> Bindings();
    static std::span<const ShellAction> Actions();
    static const ShellBinding* FindBinding(std::string_view name);
    static const ShellAction* FindAction(std::string_view name);
    static UiLayoutSchema Schema();
};

}  // namespace game
