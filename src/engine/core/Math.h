#pragma once
// Vector, rotation and colour types shared by the engine and the game.
//
// Conventions: metres, y up, forward is local +z, right +x. Euler angles are degrees and
// compose as "about z, then x, then y" (q = qy * qx * qz); read back they lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees (about z, then x, then y).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) turns as q does.
Vector3 EulerAngles(const Quaternion& q);

// Rotation whose +z looks along forward and whose +y is as close to up as it can be.
// A zero forward gives the identity; a forward parallel to up picks another up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

// Angle in degrees wrapped into [0, 360).
float WrapDegrees(float degrees);

// Linear interpolation of colours, channel by channel, t clamped to [0, 1].
Color Lerp(const Color& from, const Color& to, float t);

}  // namespace math
}  // namespace engine
