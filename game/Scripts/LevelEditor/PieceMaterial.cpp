/*
 * Puts one material on a piece's renderer, then hands that material's two surface values to the
 * collider.
 */
#include "game/Scripts/LevelEditor/PieceMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace rubble {

void applyPieceMaterial(GameObject& piece, const std::shared_ptr<Material>& material) {
    if (!material) return;
    auto* renderer = piece.getComponent<MeshRenderer>();
    // Leaving here also skips the collider, so a piece without renderer keeps its old friction and
    // bounciness.
    if (!renderer) return;
    renderer->setSharedMaterial(material);
    if (auto* collider = piece.getComponent<Collider>()) {
        collider->setFriction(material->friction);
        collider->setBounciness(material->bounciness);
    }
}

}  // namespace rubble
