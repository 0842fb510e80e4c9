#include "game/weapons/BowBend.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kSameDraw = 1e-4f;

engine::Quaternion AboutX(float radians) {
    return glm::angleAxis(radians, engine::Vector3(1.0f, 0.0f, 0.0f));
}

}  // namespace

BowBend::Pose BowBend::PoseAt(const Measures& measures, float draw) {
    draw = std::clamp(draw, 0.0f, 1.0f);
    Pose pose;
    const float curve = measures.restCurve + (measures.fullCurve - measures.restCurve) * draw;
    pose.jointAngle = curve / kLimbSegments;
    const float segment = measures.limbLength / kLimbSegments;
    // Each joint turns the rest of the limb a little more towards the archer (-z).
    pose.tip = {measures.gripLength * 0.5f, 0.0f};
    for (int i = 1; i <= kLimbSegments; ++i) {
        const float angle = pose.jointAngle * static_cast<float>(i);
        pose.tip += engine::Vector2(std::cos(angle), -std::sin(angle)) * segment;
    }
    pose.nockZ = pose.tip.y - measures.fullPull * draw;
    pose.bowZ = measures.nockZ - pose.nockZ;
    return pose;
}

void BowBend::SetParts(const Measures& measures, const Parts& parts) {
    measures_ = measures;
    bow_ = parts.bow;
    for (int i = 0; i < kLimbSegments; ++i) {
        upperLimb_[i] = parts.upperLimb[i];
        lowerLimb_[i] = parts.lowerLimb[i];
    }
    upperString_ = parts.upperString;
    lowerString_ = parts.lowerString;
    posed_ = false;
    SetDraw(0.0f);
}

void BowBend::SetDraw(float draw) {
    draw = std::clamp(draw, 0.0f, 1.0f);
    if (posed_ && std::abs(draw - draw_) < kSameDraw) {
        return;
    }
    draw_ = draw;
    posed_ = true;
    Apply(PoseAt(measures_, draw));
}

void BowBend::Apply(const Pose& pose) {
    if (!bow_) {
        return;
    }
    bow_->SetLocalPosition({0.0f, 0.0f, pose.bowZ});
    PlaceLimb(upperLimb_, 1.0f, pose.jointAngle);
    PlaceLimb(lowerLimb_, -1.0f, pose.jointAngle);
    PlaceString(*upperString_, pose.tip, pose.nockZ);
    PlaceString(*lowerString_, {-pose.tip.x, pose.tip.y}, pose.nockZ);
}

// Piece by piece from the grip's end, each turned one joint further towards the archer (-z):
// the upper limb (`direction` +1) up +y, the lower one down, mirrored.
void BowBend::PlaceLimb(const std::array<engine::Ref<engine::Transform>, kLimbSegments>& limb,
                        float direction, float jointAngle) const {
    const float segment = measures_.limbLength / kLimbSegments;
    engine::Vector2 start{measures_.gripLength * 0.5f, 0.0f};  // (y, z) of the upper limb
    for (int i = 0; i < kLimbSegments; ++i) {
        const float angle = jointAngle * static_cast<float>(i + 1);
        const engine::Vector2 along = engine::Vector2(std::cos(angle), -std::sin(angle)) * segment;
        const engine::Vector2 centre = start + along * 0.5f;
        limb[i]->SetLocalPosition({0.0f, direction * centre.x, centre.y});
        limb[i]->SetLocalRotation(AboutX(-direction * angle));
        start += along;
    }
}

// A unit box stretched from the tip (y, z) to the nock (0, nockZ), in the bow's space.
void BowBend::PlaceString(engine::Transform& string, engine::Vector2 tip, float nockZ) const {
    const engine::Vector2 nock{0.0f, nockZ};
    const engine::Vector2 along = tip - nock;
    const float length = glm::length(along);
    string.SetLocalPosition({0.0f, (tip.x + nock.x) * 0.5f, (tip.y + nock.y) * 0.5f});
    string.SetLocalRotation(AboutX(std::atan2(along.y, along.x)));
    const engine::Vector3 scale = string.localScale();
    string.SetLocalScale({scale.x, length, scale.z});
}

}  // namespace game
