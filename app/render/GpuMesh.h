#pragma once
// A built-in mesh in GPU buffers, drawn instanced from a shared buffer of InstanceData records.
#include "app/render/Gl.h"

#include <cstddef>

#include "app/render/MeshBuilder.h"

namespace rubble {

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    // Draws `count` instances whose records start at record `first` of `instanceBuffer`.
    void drawInstanced(GLuint instanceBuffer, std::size_t first, std::size_t count) const;
    std::size_t triangleCount() const { return indexCount_ / 3; }

  private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace rubble
