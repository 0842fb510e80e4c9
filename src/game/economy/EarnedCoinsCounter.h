#pragma once
// The coins of the level so far, beside the HUD's wallet: "+N", counting up as each kill
// earns its coins rather than jumping, empty while nothing is earned. The wallet itself takes
// the earnings when the level ends; this shows them coming in. It reads the coin manager each
// frame and writes its label only when the shown number changes.
//
// Each award also makes the wallet shine: its coin icon swells and its backing glows gold at
// once, holding there a moment and then falling back to rest over kShineSeconds of game
// time (a quick flash reads as a glint rather than a blink); an award during a shine starts
// it again from the top. Without an icon or a backing (a layout without them) that part of
// the shine is left out.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CoinManager;

class EarnedCoinsCounter : public engine::Component {
public:
    static constexpr const char* kElement = "CoinEarned";  // the label in the UI layout
    static constexpr const char* kIconElement = "CoinIcon";
    static constexpr const char* kBackingElement = "Coins";
    static constexpr float kCoinsPerSecond = 25.0f;  // the count-up's pace
    static constexpr float kShineSeconds = 0.5f;
    static constexpr float kIconSwell = 0.4f;  // of the icon's size, at the shine's top
    static constexpr engine::Color kGlow{1.0f, 0.76f, 0.18f, 0.75f};

    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> icon;
    engine::Ref<engine::Image> backing;
    engine::Ref<CoinManager> coinManager;  // the registry's, from the first frame

    void Start() override;
    void Update() override;

    int shown() const { return shown_; }
    float shine() const { return shine_; }  // 1 at an award, 0 at rest

private:
    void CountUp(const CoinManager& coins);
    void Shine();
    void ApplyShine(float amount);

    float counted_ = 0.0f;
    int shown_ = -1;   // nothing written yet
    int awarded_ = 0;  // the coins earned when last looked at
    float shine_ = 0.0f;
    engine::Vector2 iconRestSize_{0.0f};
    engine::Color backingRestColor_;
    engine::TweenHandle shineTween_;
};

}  // namespace game
