#pragma once
// Keeps a rig from standing stone still: while enabled, a named bone below the object sways
// about a local axis, swayAngle degrees either way over swayPeriod seconds.
//
// The sway is a function of game time, not a sum of steps, so a replay with the same clock
// poses the bone the same way and a pause holds it. The bone's rest rotation is taken when
// the bone is found (on enable, or when the bone is named) and put back on disable.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Animator : public Component {
public:
    float swayAngle = 2.0f;   // degrees
    float swayPeriod = 4.0f;  // seconds
    Vector3 swayAxis{0.0f, 0.0f, 1.0f};

    // The object itself or any object below it, by name; an unknown name sways nothing.
    void SetSwayBone(std::string_view boneName);
    const std::string& swayBoneName() const { return boneName_; }
    Transform* swayBone() const { return bone_.Get(); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void FindBone();
    float SwayDegrees(double gameTime) const;

    std::string boneName_;
    Ref<Transform> bone_;
    Quaternion restRotation_ = math::Identity();
};

}  // namespace engine
