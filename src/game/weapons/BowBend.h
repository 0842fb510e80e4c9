#pragma once
// The bow's draw as it is seen: the limbs curve more as the aim's force rises and the string
// comes back to the nocked arrow. The arrow, whose place is the launch point, stays where it
// is; the bow moves out along it instead, so the string always meets its nock. Set only when
// the force changes (the aim's drag, the enemy's aim, the shot), so it costs nothing per frame.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class BowBend : public engine::Component {
public:
    static constexpr int kLimbSegments = 3;

    // The bow's measures in the aim's space (metres; y along the bow, +z towards the target).
    struct Measures {
        float gripLength = 0.14f;
        float limbLength = 0.4f;  // grip end to tip, along the limb
        float nockZ = 0.0f;       // where the nocked arrow's end is
        float restCurve = 0.35f;  // radians one limb turns through from grip to tip, at rest
        float fullCurve = 1.1f;   // the same at full draw
        float fullPull = 0.25f;   // how far the string comes back from the tips at full draw
    };

    // The pose at one draw, in the bow's own space (its grip at the origin).
    struct Pose {
        float jointAngle = 0.0f;  // radians each limb piece turns from the last, towards the archer
        engine::Vector2 tip{0.0f};  // the upper tip (y, z); the lower one mirrors it in y
        float nockZ = 0.0f;         // the string's middle
        float bowZ = 0.0f;          // where the grip stands along the aim, in the aim's space
    };

    // Every piece is a direct child of the bow, posed from the draw alone: the rig's sway moves
    // the bow each frame, and a flat bow keeps that walk short.
    struct Parts {
        engine::Transform* bow;  // moves along the aim
        // Unit boxes, grip end first.
        std::array<engine::Transform*, kLimbSegments> upperLimb;
        std::array<engine::Transform*, kLimbSegments> lowerLimb;
        engine::Transform* upperString;  // unit boxes
        engine::Transform* lowerString;
    };

    static Pose PoseAt(const Measures& measures, float draw);

    void SetParts(const Measures& measures, const Parts& parts);
    // 0 rests, 1 is the full draw; out of range is clamped.
    void SetDraw(float draw);
    float draw() const { return draw_; }
    const Measures& measures() const { return measures_; }

private:
    void Apply(const Pose& pose);
    void PlaceLimb(const std::array<engine::Ref<engine::Transform>, kLimbSegments>& limb,
                   float direction, float jointAngle) const;
    void PlaceString(engine::Transform& string, engine::Vector2 tip, float nockZ) const;

    Measures measures_;
    engine::Ref<engine::Transform> bow_;
    std::array<engine::Ref<engine::Transform>, kLimbSegments> upperLimb_;
    std::array<engine::Ref<engine::Transform>, kLimbSegments> lowerLimb_;
    engine::Ref<engine::Transform> upperString_;
    engine::Ref<engine::Transform> lowerString_;
    float draw_ = 0.0f;
    bool posed_ = false;
};

}  // namespace game
