/*
 * Turns a layout description into live objects under a new canvas and hands back a lookup of them
 * by name. The registry overload of Build stores the loose sprites, wraps the registry and the UI
 * manager in HudHooks and passes on to the general overload. From there BuildElement works down
 * the tree depth first: it creates the object, adds its parts, binds it, builds its children, and
 * only then sets its active state and records it. What a binding or action means stays behind
 * UiLayoutHooks, so BuildElement and its helpers need no knowledge of the HUD.
 */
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
#include "game/shell/UiScaleFollower.h"

namespace game {
namespace {

// The HUD's names: the registry's UI fields and the UI manager's buttons.
class HudHooks final : public UiLayoutHooks {
public:
    HudHooks(GameReferenceManager& registry, UiManager& ui) : registry_(registry), ui_(ui) {}

    void Bind(engine::GameObject& element, std::string_view binding) override {
        // A name missing from the table is passed over, leaving the element made but unbound.
        if (const UiBinding* found = UiBindings::FindBinding(binding)) {
            found->apply(element, registry_, ui_);
        }
    }

    void Wire(engine::Button& button, std::string_view action) override {
        if (const UiAction* found = UiBindings::FindAction(action)) {
            // Copies are captured rather than this, because the hooks object is a local of Build
            // and is gone once that returns, while clicks come later.
            auto run = found->run;
            GameReferenceManager* registry = &registry_;
            UiManager* ui = &ui_;
            // The button, the registry and the manager live and die with the same scene.
            button.onClick.Subscribe(&button, [run, registry, ui] { run(*registry, *ui); });
        }
    }

private:
    GameReferenceManager& registry_;
    UiManager& ui_;
};

}  // namespace

engine::GameObject* UiLayout::Find(const std::string& name) const {
    const auto found = elements_.find(name);
    return found != elements_.end() ? found->second.Get() : nullptr;
}

UiLayout UiLayoutBuilder::Build(engine::SceneHost& host, const UiLayoutDesc& desc,
                                GameReferenceManager& registry, UiManager& ui) {
    // These sprites belong to no element, so no binding would carry them to the registry.
    registry.bombSprite = desc.bombSprite;
    registry.hammerSprite = desc.hammerSprite;
    registry.activeSprite = desc.activeSprite;
    registry.deactivateSprite = desc.deactivateSprite;
    HudHooks hooks(registry, ui);
    return Build(host, desc, hooks);
}

UiLayout UiLayoutBuilder::Build(engine::SceneHost& host, const UiLayoutDesc& desc,
                                UiLayoutHooks& hooks) {
    engine::GameObject& canvasObject = host.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceResolution = desc.referenceResolution;
    canvas.matchWidthOrHeight = desc.matchWidthOrHeight;
    canvas.sortingOrder = desc.sortingOrder;
    canvas.leastSize = desc.leastSize;
    canvas.fitSize = desc.fitSize;
    canvasObject.AddComponent<UiScaleFollower>();
    // A fresh builder per call keeps one layout's names out of another's.
    UiLayoutBuilder builder(hooks);
    for (const UiElementDesc& element : desc.elements) {
        builder.BuildElement(canvasObject, element);
    }
    // layout_ is a member, which a return does not move by itself; without std::move the map would
    // be copied.
    return std::move(builder.layout_);
}

void UiLayoutBuilder::BuildElement(engine::GameObject& parent, const UiElementDesc& desc) {
    engine::GameObject& object = parent.CreateChild(desc.name);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = desc.anchorMin;
    rect.anchorMax = desc.anchorMax;
    rect.pivot = desc.pivot;
    rect.anchoredPosition = desc.position;
    rect.sizeDelta = desc.size;
    // Parts come before the binding, since a hook such as BindText looks for a component that
    // AddParts has just added.
    AddParts(object, desc);
    if (!desc.bind.empty()) {
        hooks_.Bind(object, desc.bind);
    }
    for (const UiElementDesc& child : desc.children) {
        BuildElement(object, child);
    }
    // Switched off last, so its children exist (and are bound) while it waits.
    object.SetActive(desc.active);
    // Recorded after the children, and a repeated name overwrites: if a parent and its child are
    // both called "Panel", Find gives the parent.
    layout_.elements_[desc.name] = object;
}

void UiLayoutBuilder::AddParts(engine::GameObject& object, const UiElementDesc& desc) {
    if (desc.image) {
        engine::Image& image = object.AddComponent<engine::Image>();
        image.color = desc.image->color;
        image.sprite = desc.image->sprite;
        image.fillMethod = desc.image->horizontalFill ? engine::ImageFillMethod::Horizontal
                                                      : engine::ImageFillMethod::None;
        // A button makes its image take the pointer even when the layout gives raycastTarget as
        // false.
        image.raycastTarget = desc.image->raycastTarget || desc.button.has_value();
    }
    if (desc.text) {
        engine::Text& text = object.AddComponent<engine::Text>();
        text.fontSize = desc.text->fontSize;
        text.alignment = desc.text->alignment;
        text.color = desc.text->color;
        text.raycastTarget = false;
        text.SetText(desc.text->value);
    }
    if (desc.button) {
        WireButton(object, *desc.button);
    }
    if (desc.view) {
        object.AddComponent<engine::UIView>().SetVisibleImmediate(desc.view->visible);
        // At 0 or below no ViewAutoHide is added; 2.5 adds one set to 2.5 seconds.
        if (desc.view->hideAfter > 0.0f) {
            object.AddComponent<ViewAutoHide>().seconds = desc.view->hideAfter;
        }
    }
}

void UiLayoutBuilder::WireButton(engine::GameObject& object, const UiButtonDesc& desc) {
    engine::Button& button = object.AddComponent<engine::Button>();
    button.navigable = desc.navigable;
    button.preferred = desc.preferred;
    for (const std::string& name : desc.actions) {
        hooks_.Wire(button, name);
    }
}

}  // namespace game
