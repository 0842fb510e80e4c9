#include "game/presentation/UiLayoutBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/match/GameReferenceManager.h"
#include "game/presentation/UiBindings.h"
#include "game/presentation/ViewAutoHide.h"

namespace game {

engine::GameObject* UiLayout::Find(const std::string& name) const {
    const auto found = elements_.find(name);
    return found != elements_.end() ? found->second.Get() : nullptr;
}

UiLayout UiLayoutBuilder::Build(engine::SceneHost& host, const UiLayoutSpec& spec,
                                GameReferenceManager& registry, UiManager& ui) {
    engine::GameObject& canvasObject = host.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceResolution = spec.referenceResolution;
    canvas.matchWidthOrHeight = spec.matchWidthOrHeight;
    registry.bombSprite = spec.bombSprite;
    registry.hammerSprite = spec.hammerSprite;
    registry.activeSprite = spec.activeSprite;
    registry.deactivateSprite = spec.deactivateSprite;
    UiLayoutBuilder builder(registry, ui);
    for (const UiElementSpec& element : spec.elements) {
        builder.BuildElement(canvasObject, element);
    }
    return std::move(builder.layout_);
}

void UiLayoutBuilder::BuildElement(engine::GameObject& parent, const UiElementSpec& spec) {
    engine::GameObject& object = parent.CreateChild(spec.name);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = spec.anchorMin;
    rect.anchorMax = spec.anchorMax;
    rect.pivot = spec.pivot;
    rect.anchoredPosition = spec.position;
    rect.sizeDelta = spec.size;
    AddParts(object, spec);
    for (const UiElementSpec& child : spec.children) {
        BuildElement(object, child);
    }
    if (const UiBinding* binding = UiBindings::FindBinding(spec.bind)) {
        binding->apply(object, registry_, ui_);
    }
    // Switched off last, so its children exist (and are bound) while it waits.
    object.SetActive(spec.active);
    layout_.elements_[spec.name] = object;
}

void UiLayoutBuilder::AddParts(engine::GameObject& object, const UiElementSpec& spec) {
    if (spec.image) {
        engine::Image& image = object.AddComponent<engine::Image>();
        image.color = spec.image->color;
        image.sprite = spec.image->sprite;
        image.fillMethod = spec.image->horizontalFill ? engine::ImageFillMethod::Horizontal
                                                      : engine::ImageFillMethod::None;
        image.raycastTarget = spec.image->raycastTarget || spec.button.has_value();
    }
    if (spec.text) {
        engine::Text& text = object.AddComponent<engine::Text>();
        text.fontSize = spec.text->fontSize;
        text.alignment = spec.text->alignment;
        text.color = spec.text->color;
        text.raycastTarget = false;
        text.SetText(spec.text->value);
    }
    if (spec.button) {
        WireButton(object, *spec.button);
    }
    if (spec.view) {
        object.AddComponent<engine::UIView>().SetVisibleImmediate(spec.view->visible);
        if (spec.view->hideAfter > 0.0f) {
            object.AddComponent<ViewAutoHide>().seconds = spec.view->hideAfter;
        }
    }
}

void UiLayoutBuilder::WireButton(engine::GameObject& object, const UiButtonSpec& spec) {
    engine::Button& button = object.AddComponent<engine::Button>();
    GameReferenceManager* registry = &registry_;
    UiManager* ui = &ui_;
    for (const std::string& name : spec.actions) {
        if (const UiAction* action = UiBindings::FindAction(name)) {
            auto run = action->run;
            // The button, the registry and the manager live and die with the same scene.
            button.onClick.Subscribe(&button, [run, registry, ui] { run(*registry, *ui); });
        }
    }
}

}  // namespace game
