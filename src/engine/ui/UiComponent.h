#pragma once
// Base of the UI model's components; each says what it is, so that the canvas, which looks at
// every component of every element on each walk, needs one cast per component rather than
// one per kind.

#include "engine/core/Component.h"

namespace engine {

class UiComponent : public Component {
public:
    enum class Kind { RectTransform, Canvas, CanvasGroup, View, Button, Graphic };

    Kind uiKind() const { return kind_; }

protected:
    explicit UiComponent(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

}  // namespace engine
