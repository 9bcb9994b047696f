#pragma once
// Vertex data of the built-in meshes, made in code: positions and normals in the object's own frame.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace rubble {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangles list their corners so that (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData buildMesh(MeshKind kind);

// Spheres come in three levels of detail, finest first: a sphere drawn small on the screen (or into the
// shadow map) looks just as round with fewer triangles.
constexpr int kSphereDetails = 3;
MeshData buildSphere(int detail);
// Largest radius on the screen, in pixels, at which a sphere of `detail` (1 or 2) still looks round: its
// flat sides stay within half a pixel of the true outline.
float sphereDetailLimit(int detail);

}  // namespace rubble
