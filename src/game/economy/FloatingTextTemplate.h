#pragma once
// The pooled floating coin label: a small UI rect with its authored text, a canvas group to
// fade it and the CoinPopUp handles. It never catches the pointer, so labels drifting over
// the panel do not swallow clicks.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace game {

class FloatingTextTemplate {
public:
    struct Look {
        std::string name = "floatingCoinText";  // also the pool key
        std::string text;                       // shown as authored; nothing rewrites it
        int fontSize = 32;
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Vector2 size{120.0f, 48.0f};  // canvas pixels
        float outlineWidth = 0.0f;            // a dark rim, so the label reads on the sky
    };

    static std::unique_ptr<engine::Prefab> Make(const Look& look);
};

}  // namespace game
