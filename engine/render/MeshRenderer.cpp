/*
 * Gives a renderer its private material copy, its world-space box and its state dump entry.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace rubble {

Material& MeshRenderer::material() {
    if (!ownsInstance_) {
        auto copy =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        sharedMaterial_ = std::move(copy);
        ownsInstance_ = true;
    }
    // Goes up on every call, because the caller may write through the returned reference.
    ++sharedMaterial_->version;
    return *sharedMaterial_;
}

Aabb MeshRenderer::bounds() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale() * localScale;
    Vec3 half = meshHalfExtents(mesh) * glm::abs(scale);
    glm::mat3 r = glm::mat3_cast(t.rotation());
    // Extent of a rotated box along each world axis.
    Vec3 ext{0, 0, 0};
    // glm indexes columns first, so r[k][axisIndex] is the part of local axis k along this world
    // axis. Half extents (2, 1, 1) turned 45 degrees about y reach 0.71 * 2 + 0.71 * 1, about 2.1,
    // along x.
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
        for (int k = 0; k < 3; ++k) ext[axisIndex] += std::abs(r[k][axisIndex]) * half[k];
    Vec3 c = t.transformPoint(localOffset);
    return {c - ext, c + ext};
}

void MeshRenderer::dumpFields(nlohmann::json& out) const {
    if (!sharedMaterial_) return;
    const Color& c = sharedMaterial_->color;
    out = {{"name", sharedMaterial_->name}, {"color", {c.x, c.y, c.z, c.w}}};
}

}  // namespace rubble
