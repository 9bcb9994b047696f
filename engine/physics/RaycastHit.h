#pragma once
// What a ray cast reports about the first collider it meets.
#include "engine/math/Math.h"

namespace rubble {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    GameObject* gameObject = nullptr;  // the collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

}  // namespace rubble
