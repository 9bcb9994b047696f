/*
 * Sorts the scene's enabled mesh renderers into a fixed array of buckets, then flattens the
 * non-empty buckets into one instance array and a list of batches that each name a slice of it.
 * The bucket key combines mesh, surface variant, pass, shadow casting and sphere detail;
 * bucketIndex packs it into an index and the second loop of collect unpacks it, so the two must
 * change together. The buckets and the result are members reused from call to call, so the
 * returned reference shows new contents after the next collect.
 */
#include "app/render/RenderBatcher.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace rubble {

// The key is a mixed-radix number: shadow casting is the lowest digit, then detail, surface and
// mesh. A value at or above its radix would spill into a neighbouring bucket.
std::size_t RenderBatcher::bucketIndex(MeshKind mesh, SurfaceVariant surface, bool transparent,
                                       bool castShadows, int detail) {
    // Opaque buckets come before transparent ones, so the batches list keeps the drawing order.
    return (transparent ? kBucketsPerPass : 0) +
           ((std::size_t(mesh) * kSurfaceVariantCount + std::size_t(surface)) * kDetails +
            std::size_t(detail)) *
               2 +
           (castShadows ? 1 : 0);
}

namespace {

// The coarsest sphere detail that still looks round at the instance's size on the screen.
int sphereDetailOf(const InstanceData& d, Vec3 cameraPosition, float pixelsPerUnit) {
    // Written as a negated comparison so that NaN also falls back to the finest sphere.
    if (!(pixelsPerUnit > 0)) return 0;
    const float distance = glm::length(Vec3(d.model[3]) - cameraPosition);
    // The lengths of the first three columns are the axis scales, so an uneven scale is judged by
    // its longest axis.
    const float radius = 0.5f * std::max({glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])),
                                          glm::length(Vec3(d.model[2]))});
    // The camera is inside or touching the ball. Returning here also keeps the division below away
    // from a zero distance.
    if (distance <= radius) return 0;
    const float pixels = radius * pixelsPerUnit / distance;
    // Tries the coarsest mesh first and stops at the first limit the size fits under; a ball too
    // large for them all gets detail 0.
    for (int detail = kSphereDetails - 1; detail > 0; --detail)
        if (pixels <= sphereDetailLimit(detail)) return detail;
    return 0;
}

}  // namespace

// The matrix applies to a vertex from the last factor to the first: local scale, local offset,
// object scale, rotation, position. The offset is therefore scaled and turned with the object: an
// offset of 1 along y under a scale of 2 moves the mesh 2 units along the object's own y axis.
InstanceData RenderBatcher::instanceOf(const MeshRenderer& renderer) {
    const Transform& t = renderer.transform();
    glm::mat4 model = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    model = glm::scale(model, t.lossyScale());
    model = glm::translate(model, renderer.localOffset);
    model = glm::scale(model, renderer.localScale);

    InstanceData d;
    d.model = model;
    const Material* m = renderer.sharedMaterial().get();
    static const Material kDefault;
    if (!m) m = &kDefault;
    d.color = m->color;
    d.surface = {m->metallic, m->smoothness, m->detail, m->emission};
    return d;
}

const RenderBatches& RenderBatcher::collect(Engine& engine, Vec3 cameraPosition, float pixelsPerUnit) {
    for (auto& b : buckets_) b.clear();
    out_.instances.clear();
    out_.batches.clear();
    out_.anyCaster = false;
    out_.renderers = 0;
    bool boundsStarted = false;

    for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        InstanceData d = instanceOf(*r);
        // An alpha of 0.998 already goes to the blended pass, while 0.999 and above counts as
        // opaque.
        bool transparent = d.color.w < 0.999f;
        SurfaceVariant surface =
            r->sharedMaterial() ? surfaceVariantOf(*r->sharedMaterial()) : SurfaceVariant::Plain;
        // Other meshes keep detail 0, so that distance does not split them into more batches.
        const int detail = r->mesh == MeshKind::Sphere ? sphereDetailOf(d, cameraPosition, pixelsPerUnit) : 0;
        buckets_[bucketIndex(r->mesh, surface, transparent, r->castShadows, detail)].push_back(d);
        ++out_.renderers;
        if (r->castShadows) {
            out_.anyCaster = true;
            // A casting plane still sets anyCaster, so that flag can be true while the bounds stay
            // at their default.
            if (r->mesh != MeshKind::Plane) {
                Aabb b = r->bounds();
                out_.casterBounds.min = boundsStarted ? glm::min(out_.casterBounds.min, b.min) : b.min;
                out_.casterBounds.max = boundsStarted ? glm::max(out_.casterBounds.max, b.max) : b.max;
                boundsStarted = true;
            }
        }
    }
    // The reset at the top leaves the bounds alone, so last frame's values are dropped here when
    // nothing widened them.
    if (!boundsStarted) out_.casterBounds = {};

    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        auto& bucket = buckets_[i];
        if (bucket.empty()) continue;
        RenderBatch batch;
        batch.transparent = i >= kBucketsPerPass;
        // Undoes bucketIndex digit by digit. A local index of 5 is odd, so it casts shadows, and 5
        // / 2 = 2 is left to split into detail, surface and mesh.
        std::size_t local = i % kBucketsPerPass;
        batch.castShadows = local % 2 == 1;
        batch.detail = int((local / 2) % kDetails);
        batch.surface = SurfaceVariant((local / 2 / kDetails) % kSurfaceVariantCount);
        batch.mesh = MeshKind(local / 2 / kDetails / kSurfaceVariantCount);
        auto distance2 = [&](const InstanceData& d) {
            Vec3 p(d.model[3]);
            return glm::dot(p - cameraPosition, p - cameraPosition);
        };
        // Planes (the ground) are left in place: they lie under everything and are seen through nothing.
        if (batch.transparent)
            std::sort(bucket.begin(), bucket.end(), [&](const InstanceData& a, const InstanceData& b) {
                return distance2(a) > distance2(b);
            });
        else if (batch.mesh != MeshKind::Plane)
            std::sort(bucket.begin(), bucket.end(), [&](const InstanceData& a, const InstanceData& b) {
                return distance2(a) < distance2(b);
            });
        // Taken before the append, so it is the slice's start: buckets of 3 and 2 instances give
        // first 0, count 3 and then first 3, count 2.
        batch.first = out_.instances.size();
        batch.count = bucket.size();
        out_.instances.insert(out_.instances.end(), bucket.begin(), bucket.end());
        out_.batches.push_back(batch);
    }
    return out_;
}

}  // namespace rubble
