#pragma once
// The first button in a running scene whose object is named `name`; null when there is none.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Button.h"

namespace testing_support {

inline engine::Button* ButtonNamed(engine::SceneHost& host, std::string_view name) {
    std::vector<engine::Button*> buttons;
    host.FindObjectsOfType(buttons);
    for (engine::Button* button : buttons) {
        if (button->gameObject().name == name) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace testing_support
