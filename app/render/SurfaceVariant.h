#pragma once
// Which shading a material needs. Each variant is its own shader program: a software renderer (and many
// phone GPUs) pays for every branch of a shader, so surfaces that need no noise or shine skip that code.
#include "engine/render/Material.h"

namespace rubble {

enum class SurfaceVariant { Plain, Detail, Shine, DetailShine, Unlit };
inline constexpr int kSurfaceVariantCount = 5;

inline SurfaceVariant surfaceVariantOf(const Material& m) {
    if (m.shader == "Unlit") return SurfaceVariant::Unlit;
    const bool detail = m.isKeywordEnabled(Material::kNormalMap);
    const bool shine = m.isKeywordEnabled(Material::kMetallicGlossMap);
    if (detail && shine) return SurfaceVariant::DetailShine;
    if (detail) return SurfaceVariant::Detail;
    if (shine) return SurfaceVariant::Shine;
    return SurfaceVariant::Plain;
}

}  // namespace rubble
