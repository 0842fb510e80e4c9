#pragma once
// A UI as authored in assets/ui/ (game-ui.json, shell-ui.json): a canvas and a tree of
// elements, each a rect with optional parts (image, text, button, view) and an optional
// binding to the field that the game writes through.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

struct UiImageDesc {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;
    bool horizontalFill = false;  // a bar whose fill amount the game sets
    bool raycastTarget = false;
};

struct UiTextDesc {
    std::string value;
    int fontSize = 24;
    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct UiButtonDesc {
    std::vector<std::string> actions;  // what a click does, in order
    bool navigable = true;             // the menu keys may highlight it
    bool preferred = false;            // highlighted first when its page opens
};

struct UiViewDesc {
    bool visible = true;     // at scene start
    float hideAfter = 0.0f;  // seconds on screen before it hides itself; 0 stays
};

struct UiElementDesc {
    std::string name;
    engine::Vector2 anchorMin{0.5f};
    engine::Vector2 anchorMax{0.5f};
    engine::Vector2 pivot{0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f};
    bool active = true;
    std::optional<UiImageDesc> image;
    std::optional<UiTextDesc> text;
    std::optional<UiButtonDesc> button;
    std::optional<UiViewDesc> view;
    std::string bind;  // a registry field, or empty
    std::vector<UiElementDesc> children;
};

struct UiLayoutDesc {
    engine::Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;             // a higher one draws and takes the pointer on top
    engine::Vector2 leastSize{0.0f};  // canvas pixels the layout needs at a larger UI scale
    engine::Vector2 fitSize{0.0f};    // canvas pixels that must show on any screen
    std::string bombSprite;
    std::string hammerSprite;
    std::string activeSprite;
    std::string deactivateSprite;
    std::vector<UiElementDesc> elements;
};

}  // namespace game
