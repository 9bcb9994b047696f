#pragma once
// Gathers the visible mesh renderers of a scene into instanced batches: one batch per mesh, shading
// variant, pass and shadow casting, so that a level of hundreds of pieces costs a few draw calls.
#include <array>
#include <cstddef>
#include <vector>

#include "app/render/MeshBuilder.h"
#include "app/render/SurfaceVariant.h"
#include "engine/math/Aabb.h"
#include "engine/render/Mesh.h"

namespace rubble {

class Engine;
class MeshRenderer;

// One piece as the instanced shaders read it.
struct InstanceData {
    glm::mat4 model;
    Color color;
    Vec4 surface;  // metallic, smoothness, detail, emission
};
static_assert(sizeof(InstanceData) == 24 * sizeof(float), "the instance buffer layout assumes packed floats");

struct RenderBatch {
    MeshKind mesh = MeshKind::Box;
    SurfaceVariant surface = SurfaceVariant::Plain;
    bool transparent = false;  // colour alpha below one: drawn blended after the opaque pass, back to front
    bool castShadows = false;
    int detail = 0;         // spheres: which of their meshes, 0 the finest (MeshBuilder's buildSphere)
    std::size_t first = 0;  // into RenderBatches::instances
    std::size_t count = 0;
};

struct RenderBatches {
    std::vector<InstanceData> instances;
    std::vector<RenderBatch> batches;  // opaque batches first
    bool anyCaster = false;
    Aabb casterBounds;  // world bounds of the shadow casters other than ground planes
    std::size_t renderers = 0;
};

class RenderBatcher {
  public:
    // The batches of every enabled renderer on an active object; transparent instances are sorted far
    // to near as seen from `cameraPosition`, opaque ones near to far (what lies behind a nearer piece
    // then fails the depth test before it is shaded). `pixelsPerUnit` is the screen size in pixels of
    // one unit at one unit in front of the camera: it picks each sphere's detail (0: the finest for all).
    const RenderBatches& collect(Engine& engine, Vec3 cameraPosition, float pixelsPerUnit = 0);
    const RenderBatches& batches() const { return out_; }

    static InstanceData instanceOf(const MeshRenderer& renderer);

  private:
    static constexpr std::size_t kMeshKinds = std::size_t(MeshKind::Rocket) + 1;
    static constexpr std::size_t kDetails = kSphereDetails;
    static constexpr std::size_t kBucketsPerPass = kMeshKinds * kSurfaceVariantCount * 2 * kDetails;
    static std::size_t bucketIndex(MeshKind mesh, SurfaceVariant surface, bool transparent, bool castShadows,
                                   int detail);
    std::array<std::vector<InstanceData>, kBucketsPerPass * 2> buckets_;
    RenderBatches out_;
};

}  // namespace rubble
