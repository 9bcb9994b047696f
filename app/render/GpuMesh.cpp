/*
 * Keeps one mesh on the GPU and draws many copies of it in a single call. upload() fills the
 * vertex and index buffers and records the fixed part of the layout in a vertex array;
 * drawInstanced() then points the per-instance attributes at the caller's buffer before each draw.
 * upload() must come first, and the calls need a current OpenGL context.
 */
#include "app/render/GpuMesh.h"

#include "app/render/RenderBatcher.h"
#include "app/render/ShaderSource.h"

namespace rubble {

// Names still at zero are skipped, so a mesh that was never uploaded makes no OpenGL call here.
GpuMesh::~GpuMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::upload(const MeshData& data) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(attrib::kNormal);
    glVertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding is stored in the vertex array, so it has to be made while vao_ is
    // bound; drawInstanced() relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Covers the four matrix columns and the attributes after them, which requires the locations
    // from kModel to kSurface to be consecutive. A divisor of 1 advances them once per instance
    // instead of once per vertex.
    for (int i = attrib::kModel; i <= attrib::kSurface; ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribDivisor(GLuint(i), 1);
    }
    glBindVertexArray(0);
    indexCount_ = GLsizei(data.indices.size());
}

void GpuMesh::drawInstanced(GLuint instanceBuffer, std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // OpenGL ES 3.0 has no base instance, so the instance attributes are pointed at the batch's records.
    const std::size_t base = first * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    // A matrix attribute takes four locations, one per column of four floats: column 2 starts 32
    // bytes into the model matrix. Each pointer call also captures the instance buffer bound
    // above.
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(GLuint(attrib::kModel + column), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, model) +
                                                            std::size_t(column) * sizeof(Vec4)));
    glVertexAttribPointer(attrib::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(attrib::kSurface, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, surface)));
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    glBindVertexArray(0);
}

}  // namespace rubble
