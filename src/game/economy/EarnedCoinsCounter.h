#pragma once
// The coins of the level so far, beside the HUD's wallet: "+N", counting up as each kill
// earns its coins rather than jumping, empty while nothing is earned. The wallet itself takes
// the earnings when the level ends; this shows them coming in. It reads the coin manager each
// frame and writes its label only when the shown number changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class CoinManager;

class EarnedCoinsCounter : public engine::Component {
public:
    static constexpr const char* kElement = "CoinEarned";  // the label in the UI layout
    static constexpr float kCoinsPerSecond = 25.0f;        // the count-up's pace

    engine::Ref<engine::Text> label;
    engine::Ref<CoinManager> coinManager;  // the registry's, from the first frame

    void Start() override;
    void Update() override;

    int shown() const { return shown_; }

private:
    float counted_ = 0.0f;
    int shown_ = -1;  // nothing written yet
};

}  // namespace game
