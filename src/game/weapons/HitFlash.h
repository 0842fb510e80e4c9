#pragma once
// A hurt archer lights up: every renderer of its tree is lifted toward white at once and
// fades back over kSeconds of game time, so a hit reads on the archer itself. A new hit
// restarts the fade. The renderers are found on the first flash and kept.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class HitFlash : public engine::Component {
public:
    static constexpr float kSeconds = 0.18f;

    void Flash();
    void Update() override;
    void OnDisable() override;

private:
    void Write(float amount);

    std::vector<engine::Ref<engine::Renderer>> renderers_;
    float left_ = 0.0f;
};

}  // namespace game
