#pragma once
// Something the renderer draws in its element's rect: an image or a text.
//
// A raycast target stops the pointer (Canvas::Raycast); switching it off lets a label or a
// decoration sit over the world without hiding it from the pointer.

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Graphic : public UiComponent {
public:
    Graphic() : UiComponent(Kind::Graphic) {}

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
