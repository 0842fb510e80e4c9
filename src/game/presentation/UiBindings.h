#pragma once
// What a UI element may be bound to and what a button may do: the registry's UI fields by
// name, and the button operations of the UI manager. The layout reader checks names against
// these tables and requires every entry of both; the layout builder applies them.

#include <span>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

class GameReferenceManager;
class UiManager;

enum class UiBindKind { Text, Image, View, Object, Transform };

struct UiBinding {
    std::string_view name;
    UiBindKind kind;
    void (*apply)(engine::GameObject& element, GameReferenceManager& registry, UiManager& ui);
    bool shownAtStart = false;         // a view the level starts from; the others start hidden
    bool switchedOnByTheGame = false;  // may be authored switched off
};

struct UiAction {
    std::string_view name;
    void (*run)(GameReferenceManager& registry, UiManager& ui);
};

class UiBindings {
public:
    static std::span<const UiBinding> Bindings();
    static std::span<const UiAction> Actions();
    static const UiBinding* FindBinding(std::string_view name);
    static const UiAction* FindAction(std::string_view name);
};

}  // namespace game
