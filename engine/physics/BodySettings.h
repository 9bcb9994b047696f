#pragma once
// A Rigidbody's settings, as one value: the component keeps them and pushes a copy to the physics world
// whenever one changes, so that the world reads its own copy while it steps.
#include <cstdint>

namespace rubble {

// How a body meets what it would pass in a single step.
enum class CollisionDetection {
    Discrete,    // tested where it stands after each step: enough for pieces and bodies of their speed
    Continuous,  // its motion is swept each step, so a small fast body cannot pass through a thin one
};

// Which of a body's settings changed, so that the world applies only what it must.
enum class BodyChange {
    Drag,         // read at each step: nothing to apply
    Mass,         // applied, and the body woken, even when the same mass is given again
    Motion,       // gravity or sweeping, applied when it differs
    Kinematic,    // the kinematic switch, applied when it differs
    Constraints,  // frozen axes, which also stop at once
};

struct BodySettings {
    float mass = 1;
    float drag = 0;             // each step the velocity becomes v / (1 + drag * dt)
    float angularDrag = 0.05f;  // the same form on the angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // moved only by code; pushes dynamic bodies out of its way
    uint32_t constraints = 0;  // RigidbodyConstraints: frozen world axes
    CollisionDetection collisionDetection = CollisionDetection::Discrete;
};

}  // namespace rubble
