/*
 * Fills the resource store with the catalogue's materials and piece templates. Materials go in as
 * finished objects, pieces as builder functions that make a prototype when called. A builder loads
 * its material by the path it was stored under, so the materials are added first. The kPieceShapes
 * table drives both the templates and the lookup by name.
 */
#include "game/templates/PieceCatalogue.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"
#include "game/Scripts/PlayScene/ElementScript.h"

namespace rubble {

namespace {

// Look and feel of a catalogue material.
struct MaterialRecipe {
    const char* name;
    Color color;
    float metallic;
    float smoothness;
    float friction;
    float bounciness;
};

// Each material named in kPieceShapes needs a row here, since the builders load it by that name.
const MaterialRecipe kMaterialRecipes[] = {
    {"a_Wood", {0.64f, 0.44f, 0.25f, 1}, 0.0f, 0.25f, 0.6f, 0.05f},
    {"b_Stone", {0.56f, 0.56f, 0.54f, 1}, 0.0f, 0.15f, 0.8f, 0.0f},
    {"c_Brick", {0.70f, 0.29f, 0.21f, 1}, 0.0f, 0.1f, 0.75f, 0.0f},
    {"d_Ice", {0.76f, 0.90f, 0.98f, 1}, 0.1f, 0.9f, 0.05f, 0.05f},
    {"e_Metal", {0.70f, 0.72f, 0.76f, 1}, 0.9f, 0.7f, 0.4f, 0.1f},
    {"f_Rubber", {0.16f, 0.16f, 0.18f, 1}, 0.0f, 0.2f, 0.95f, 0.8f},
    {"g_Gold", {1.00f, 0.78f, 0.22f, 1}, 1.0f, 0.8f, 0.4f, 0.05f},
    {"h_Plastic", {0.20f, 0.55f, 0.92f, 1}, 0.0f, 0.6f, 0.5f, 0.3f},
};

std::shared_ptr<Material> makeMaterial(const MaterialRecipe& r) {
    auto m = std::make_shared<Material>(r.name, r.color);
    m->enableKeyword(Material::kNormalMap);
    m->enableKeyword(Material::kMetallicGlossMap);
    m->metallic = r.metallic;
    m->smoothness = r.smoothness;
    m->friction = r.friction;
    m->bounciness = r.bounciness;
    return m;
}

std::string materialPath(std::string_view name) {
    return std::string(kPieceMaterialFolder) + "/" + std::string(name);
}

GameObject& buildPieceTemplate(Engine& engine, const PieceShape& shape) {
    GameObject& piece = engine.createPrototype(shape.name);
    piece.setTag("element");
    // A piece is a unit mesh and a unit collider scaled to its size, so a level file's scale field is the
    // piece's size and shrinking a burning piece shrinks its collider with it.
    piece.transform().setLocalScale(shape.extent());
    // The renderer starts without a material; applyPieceMaterial gets the shape's own one below,
    // once renderer, collider and body are all on the piece.
    piece.addComponent<MeshRenderer>(shape.mesh, nullptr);
    if (shape.mesh == MeshKind::Sphere)
        piece.addComponent<SphereCollider>(0.5f);
    else
        piece.addComponent<BoxCollider>(Vec3(1, 1, 1));
    piece.addComponent<Rigidbody>().setMass(1);
    applyPieceMaterial(piece, engine.resources().load<Material>(materialPath(shape.material)));
    piece.addComponent<ElementScript>();
    return piece;
}

}  // namespace

// Matches the whole name, prefix included: "h_Cube" is found, "Cube" gives null. The pointer leads
// into the static table, so callers never free it.
const PieceShape* findPieceShape(std::string_view name) {
    for (const PieceShape& s : kPieceShapes)
        if (name == s.name) return &s;
    return nullptr;
}

void registerPieceCatalogue(Engine& engine) {
    Resources& store = engine.resources();
    for (const MaterialRecipe& r : kMaterialRecipes)
        store.add<Material>(materialPath(r.name), makeMaterial(r));
    // The builder keeps a reference to its table row, not a copy. That holds because kPieceShapes
    // lives as long as the program; a local table would leave it dangling.
    for (const PieceShape& shape : kPieceShapes)
        store.addTemplate(std::string(kPieceFolder) + "/" + shape.name,
                          [&shape](Engine& e) -> GameObject& { return buildPieceTemplate(e, shape); });
}

}  // namespace rubble
