#pragma once
// A scene with input and UI click delivery, and builders for small UI trees.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiInput.h"
#include "support/SceneFixture.h"

namespace testing_support {

class UiFixture : public SceneFixture {
protected:
    UiFixture() { engine::Screen::Reset(); }
    ~UiFixture() override { engine::Screen::Reset(); }

    // A canvas at the default 1280 x 720, so canvas pixels are screen pixels.
    engine::Canvas& MakeCanvas(int sortingOrder = 0) {
        engine::GameObject& object = host.CreateObject("canvas");
        object.AddComponent<engine::RectTransform>();
        engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A child with its bottom-left corner at `corner` of its parent and the given size.
    engine::GameObject& MakeElement(engine::Component& parent, std::string name,
                                    engine::Vector2 corner, engine::Vector2 size) {
        engine::GameObject& object = parent.gameObject().CreateChild(std::move(name));
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f});
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = corner;
        rect.sizeDelta = size;
        return object;
    }

    engine::Button& MakeButton(engine::Component& parent, engine::Vector2 corner,
                               engine::Vector2 size = {100.0f, 50.0f}) {
        engine::Button& button =
            MakeElement(parent, "button", corner, size).AddComponent<engine::Button>();
        button.onClick.Subscribe(this, [this] { ++clicks; });
        return button;
    }

    // A panel that covers the whole canvas, with a view on it.
    engine::UIView& MakeView(engine::Canvas& canvas) {
        return MakeElement(canvas, "panel", {0.0f, 0.0f}, {1280.0f, 720.0f})
            .AddComponent<engine::UIView>();
    }

    void ClickAt(engine::Vector2 point) {
        input.PushPointerDown(point.x, point.y);
        input.PushPointerUp(point.x, point.y);
        Step();
    }

    engine::InputSystem input{host};
    engine::UiInput ui{host, input};
    int clicks = 0;
};

}  // namespace testing_support
