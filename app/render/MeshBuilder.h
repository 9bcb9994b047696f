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

}  // namespace rubble
