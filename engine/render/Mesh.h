#pragma once
// The built-in shapes a renderer can draw, with their extents in the object's own frame.
#include <string_view>

#include "engine/math/Math.h"

namespace rubble {

enum class MeshKind {
    Box,       // unit cube centred on the origin
    Sphere,    // diameter 1
    Capsule,   // radius 0.5, height 2, along y
    Cylinder,  // radius 0.5, height 2, along y
    Plane,     // 10 x 10 in x and z, facing up
    Shuriken,  // a flat four-pointed star of diameter 1 in the y-z plane, thin along x (it spins about x)
    Rocket,    // body along +z, length 2, nose at +z
};

// Half extents of the mesh in its own frame.
Vec3 meshHalfExtents(MeshKind kind);
const char* meshName(MeshKind kind);

}  // namespace rubble
