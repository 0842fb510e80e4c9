#pragma once
// Base of the UI model's components; each says what it is, and they share a component family,
// so that the canvas, which looks at every component of every element on each walk, tells
// them from the rest without a cast.

#include "engine/core/Component.h"

namespace engine {

class UiComponent : public Component {
public:
    enum class Kind { RectTransform, Canvas, CanvasGroup, View, Button, Graphic };

    Kind uiKind() const { return kind_; }
    static ComponentFamily Family() {
        static const ComponentFamily family = NewFamily();
        return family;
    }

protected:
    explicit UiComponent(Kind kind) : Component(Family()), kind_(kind) {}

private:
    Kind kind_;
};

}  // namespace engine
