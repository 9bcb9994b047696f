/*
 * Fixed tables giving each built-in mesh its half extents and its name; a new kind needs a case in
 * both switches.
 */
#include "engine/render/Mesh.h"

namespace rubble {

Vec3 meshHalfExtents(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return {0.5f, 0.5f, 0.5f};
        case MeshKind::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case MeshKind::Capsule:
            // Half of the full height 2, rounded ends included.
            return {0.5f, 1.0f, 0.5f};
        case MeshKind::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case MeshKind::Plane:
            // Flat: zero thickness in y, so callers must not divide by it.
            return {5.0f, 0.0f, 5.0f};
        case MeshKind::Shuriken:
            return {0.05f, 0.5f, 0.5f};
        case MeshKind::Rocket:
            return {0.25f, 0.25f, 1.0f};
    }
    // Reached only by a value outside the enumerators, which is treated as a box, as in meshName.
    return {0.5f, 0.5f, 0.5f};
}

const char* meshName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return "Box";
        case MeshKind::Sphere:
            return "Sphere";
        case MeshKind::Capsule:
            return "Capsule";
        case MeshKind::Cylinder:
            return "Cylinder";
        case MeshKind::Plane:
            return "Plane";
        case MeshKind::Shuriken:
            return "Shuriken";
        case MeshKind::Rocket:
            return "Rocket";
    }
    return "Box";
}

}  // namespace rubble
