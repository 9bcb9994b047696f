#include "game/templates/GroundMaterials.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace rubble {

namespace {

struct GroundRecipe {
    Color color;
    float detail;    // surface grain: 0 smooth, 1 rough
    float metallic;  // with smoothness, the shine of ice and steel
    float smoothness;
    float emission;  // the glow of lava
};

// In the order of kGroundNames.
constexpr GroundRecipe kGroundRecipes[] = {
    {{0.36f, 0.52f, 0.28f, 1}, 0.35f, 0.0f, 0.1f, 0.0f},    // meadow
    {{0.87f, 0.77f, 0.53f, 1}, 0.2f, 0.0f, 0.05f, 0.0f},    // sand
    {{0.74f, 0.73f, 0.69f, 1}, 0.25f, 0.0f, 0.15f, 0.0f},   // concrete
    {{0.26f, 0.27f, 0.30f, 1}, 0.55f, 0.0f, 0.3f, 0.0f},    // asphalt
    {{0.80f, 0.55f, 0.36f, 1}, 0.3f, 0.0f, 0.1f, 0.0f},     // clay
    {{0.46f, 0.70f, 0.88f, 1}, 0.05f, 0.25f, 0.95f, 0.0f},  // ice
    {{0.95f, 0.97f, 1.00f, 1}, 0.12f, 0.0f, 0.45f, 0.0f},   // snow
    {{0.33f, 0.24f, 0.17f, 1}, 0.6f, 0.0f, 0.05f, 0.0f},    // dark soil
    {{0.19f, 0.34f, 0.17f, 1}, 0.65f, 0.0f, 0.05f, 0.0f},   // moss
    {{0.50f, 0.54f, 0.58f, 1}, 0.15f, 0.85f, 0.55f, 0.0f},  // steel plate
    {{0.36f, 0.11f, 0.07f, 1}, 0.85f, 0.0f, 0.2f, 0.35f},   // lava rock
};
static_assert(std::size(kGroundRecipes) == kGroundNames.size());

}  // namespace

void registerGroundMaterials(Engine& engine) {
    for (std::size_t i = 0; i < kGroundNames.size(); ++i) {
        const GroundRecipe& r = kGroundRecipes[i];
        auto m = std::make_shared<Material>(std::string("Ground ") + kGroundNames[i], r.color);
        m->enableKeyword(Material::kNormalMap);
        m->detail = r.detail;
        if (r.metallic > 0 || r.smoothness > 0.3f) m->enableKeyword(Material::kMetallicGlossMap);
        m->metallic = r.metallic;
        m->smoothness = r.smoothness;
        m->emission = r.emission;
        m->friction = 0.8f;
        engine.resources().add<Material>(std::string(kGroundMaterialFolder) + "/" + kGroundNames[i], m);
    }
}

}  // namespace rubble
