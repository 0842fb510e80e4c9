#pragma once
// Puts the sky colour of the progression on the sky material when the level scene loads.

#include "engine/core/Component.h"

namespace game {

class BackgroundColorSo;

class EnvironmentManager : public engine::Component {
public:
    BackgroundColorSo* backgroundColorSo = nullptr;  // the shared asset

    void Awake() override;

    void SetBackGroundColor(int _index);
};

}  // namespace game
