#pragma once
// Makes the game's UI from its layout: one canvas, the element tree with its parts, the
// registry's UI fields bound and the buttons wired to their actions. Every element can be found
// by its name afterwards, for the builders of the upgrade panel and the power-up bar.

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "game/presentation/UiLayoutDesc.h"

namespace engine {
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

class UiLayoutBuilder {
public:
    static UiLayout Build(engine::SceneHost& host, const UiLayoutDesc& desc,
                          GameReferenceManager& registry, UiManager& ui);

private:
    UiLayoutBuilder(GameReferenceManager& registry, UiManager& ui) : registry_(registry), ui_(ui) {}

    void BuildElement(engine::GameObject& parent, const UiElementDesc& desc);
    void AddParts(engine::GameObject& object, const UiElementDesc& desc);
    void WireButton(engine::GameObject& object, const UiButtonDesc& desc);

    GameReferenceManager& registry_;
    UiManager& ui_;
    UiLayout layout_;
};

}  // namespace game
