#pragma once
// The sky colour of the scene.

#include "engine/core/Component.h"

namespace game {

class BackgroundColorSo;

class EnvironmentManager : public engine::Component {
public:
    BackgroundColorSo* backgroundColorSo = nullptr;  // the shared asset
};

}  // namespace game
