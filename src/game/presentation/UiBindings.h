#pragma once
// What a UI element of the game's HUD may be bound to and what a button may do: the
// registry's UI fields by name, and the button operations of the UI manager. The layout reader
// checks names against these tables (through Schema) and requires every entry of both; the
// layout builder applies them.

#include <span>
#include <string_view>

#include "game/presentation/UiLayoutSchema.h"

namespace engine {
class GameObject;
}

namespace game {

class GameReferenceManager;
class UiManager;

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
    // Both tables, with the parts the power-up bar and the upgrade panel find by name.
    static UiLayoutSchema Schema();
};

}  // namespace game
