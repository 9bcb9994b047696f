#pragma once
// Vectors, rotations and the small numeric helpers that game code relies on, on top of glm.
// Convention: y is up, x right, z forward (left-handed); a positive angle turns clockwise when looking
// along the axis; Euler angles are degrees applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rubble {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

namespace axis {
constexpr Vec3 right{1, 0, 0};
constexpr Vec3 up{0, 1, 0};
constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

inline Quat identityQuat() {
    return Quat(1, 0, 0, 0);
}

// Rotation by `degrees` about `axisDir` in the game's convention.
Quat angleAxis(float degrees, Vec3 axisDir);
// Euler angles (degrees; pitch x, yaw y, roll z) to a rotation: z first, then x, then y.
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float x, float y, float z) {
    return fromEuler(Vec3(x, y, z));
}
// The inverse of fromEuler, each angle in [0, 360).
Vec3 toEuler(Quat q);
// The same decomposition in radians in (-pi, pi], before any wrapping.
Vec3 toEulerRadians(Quat q);

// Normalised linear interpolation of rotations (takes the short way round).
Quat nlerp(Quat from, Quat to, float t);
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

// Critically damped spring towards `target` (game-smoothing, as cameras use it).
// `velocity` is the caller's state; `maxSpeed` < 0 means unlimited.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = -1);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = -1);

// Nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundHalfToEven(float value);
inline int roundToInt(float value) {
    return int(roundHalfToEven(value));
}

inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float moveTowards(float current, float target, float maxDelta) {
    if (glm::abs(target - current) <= maxDelta) return target;
    return current + glm::sign(target - current) * maxDelta;
}

}  // namespace rubble
