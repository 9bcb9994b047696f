#pragma once
// Internal to engine/physics: our vectors and rotations to Bullet's and back, and the Bullet values that a
// Rigidbody's settings stand for.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace rubble::detail {

// The world axes that a body with these constraints moves along (1) or not (0), and turns about.
inline Vec3 linearFactorOf(uint32_t k) {
    return {k & FreezePositionX ? 0.0f : 1.0f, k & FreezePositionY ? 0.0f : 1.0f,
            k & FreezePositionZ ? 0.0f : 1.0f};
}
inline Vec3 angularFactorOf(uint32_t k) {
    return {k & FreezeRotationX ? 0.0f : 1.0f, k & FreezeRotationY ? 0.0f : 1.0f,
            k & FreezeRotationZ ? 0.0f : 1.0f};
}

// The mass Bullet is given for a dynamic body: never zero, which Bullet takes for a static body.
inline float bodyMass(const BodySettings& s) {
    return std::max(s.mass, 1e-6f);
}

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace rubble::detail
