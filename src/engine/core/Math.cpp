#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * kDegToRad, Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion qy = glm::angleAxis(y * kDegToRad, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion qz = glm::angleAxis(z * kDegToRad, Vector3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vector3 EulerAngles(const Quaternion& q) {
    // With R = Ry * Rx * Rz: m[row][col]; glm stores columns, so m(row, col) = mat[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all into y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return Identity();
    }
    const Vector3 z = forward / length;
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: any perpendicular up serves.
        const Vector3 fallback =
            std::abs(z.z) < 0.9f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(1.0f, 0.0f, 0.0f);
        x = glm::cross(fallback, z);
    }
    x = glm::normalize(x);
    const Vector3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Color Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace engine::math
