#pragma once
// What a contact-begin event tells each of the two objects that touched.
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"

namespace rubble {

struct Collision {
    ObjectRef other;  // the object on the other side
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // pointing from the other object towards this one
};

}  // namespace rubble
