#include "engine/math/Math.h"

#include <cmath>

namespace rubble {

Quat angleAxis(float degrees, Vec3 axisDir) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axisDir));
}

Quat fromEuler(Vec3 d) {
    // glm's right-handed rotation matrices map the numbers exactly as the left-handed convention wants:
    // yaw +90 turns forward (0, 0, 1) into (1, 0, 0), pitch +90 turns it into (0, -1, 0).
    // The turns about the unit axes, built straight from their half angles.
    const Vec3 half = d * (kDegToRad * 0.5f);
    const Quat qx(std::cos(half.x), std::sin(half.x), 0, 0);
    const Quat qy(std::cos(half.y), 0, std::sin(half.y), 0);
    const Quat qz(std::cos(half.z), 0, 0, std::sin(half.z));
    return glm::normalize(qy * qx * qz);
}

Vec3 toEulerRadians(Quat q) {
    // For M = Ry * Rx * Rz: M12 = -sin x, M10 = cos x sin z, M11 = cos x cos z,
    // M02 = sin y cos x, M22 = cos y cos x. glm matrices are column-major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    // atan2 keeps the pitch precise near straight up and down, where asin loses digits.
    float x = std::atan2(-at(1, 2), std::sqrt(at(1, 0) * at(1, 0) + at(1, 1) * at(1, 1)));
    float y, z;
    if (std::abs(sx) < 0.9999999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // looking straight up or down: roll folds into yaw
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {x, y, z};
}

Vec3 toEuler(Quat q) {
    Vec3 r = toEulerRadians(q) * kRadToDeg;
    for (int i = 0; i < 3; ++i) {
        float a = std::fmod(r[i], 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 360.0f) a -= 360.0f;
        a += 0.0f;  // no negative zero
        r[i] = a;
    }
    return r;
}

Quat nlerp(Quat from, Quat to, float t) {
    t = clamp01(t);
    if (glm::dot(from, to) < 0) to = -to;
    Quat r(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
           from.z + (to.z - from.z) * t);
    return glm::normalize(r);
}

float angleBetween(Quat a, Quat b) {
    // atan2 of the relative rotation stays precise for tiny angles, where acos of a dot product does not.
    Quat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::abs(r.w)) * kRadToDeg;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = glm::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // e^-x, Pade-style
    float change = current - target;
    float originalTarget = target;
    if (maxSpeed >= 0) {
        float maxChange = maxSpeed * smoothTime;
        change = glm::clamp(change, -maxChange, maxChange);
    }
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = dt > 0 ? (result - originalTarget) / dt : 0;
    }
    return result;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    Vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
    return r;
}

float roundHalfToEven(float value) {
    return std::nearbyint(value);
}  // default rounding mode is to-nearest-even

}  // namespace rubble
