#pragma once
// What a Rigidbody or Collider keeps of its record in the physics world: a slot and the generation of its
// use, so that a handle kept after its record is gone reads as absent, even once the slot is used again.
#include <cstdint>

namespace rubble {

template <class Tag>
struct PhysicsHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is never given: a default handle names nothing
    explicit operator bool() const { return generation != 0; }
    bool operator==(const PhysicsHandle&) const = default;
};

using BodyHandle = PhysicsHandle<struct BodyHandleTag>;
using ColliderHandle = PhysicsHandle<struct ColliderHandleTag>;

}  // namespace rubble
