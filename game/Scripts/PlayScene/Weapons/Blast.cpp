#include "game/Scripts/PlayScene/Weapons/Blast.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

namespace {
GameObject& rootOf(GameObject& o) {
    GameObject* root = &o;
    while (root->parent()) root = root->parent();
    return *root;
}
}  // namespace

void Blast::OnEnable() {
    // Templates never join the world; only a shown effect in the scene pushes.
    if (gameObject().inWorld()) detonate();
}

void Blast::detonate() {
    const Vec3 centre = transform().position();
    GameObject& own = rootOf(gameObject());  // the bomb or rocket carrying the blast
    // The bomb goes up with its blast: a frozen bomb resting on a piece would otherwise hold down the very
    // piece it throws.
    if (Collider* shell = own.getComponent<Collider>()) shell->setEnabled(false);
    if (Rigidbody* shellBody = own.getComponent<Rigidbody>()) shellBody->setEnabled(false);
    std::unordered_set<Rigidbody*> pushed;
    // Across and upwards the reach is a ball of `radius`; below the centre it is drawn out to `reachBelow`.
    // The smallest ball around both: from `down` below the centre to `radius` above it.
    const float down = std::max(reachBelow, radius);
    const Vec3 queryCentre = centre - Vec3(0, (down - radius) / 2, 0);
    for (Collider* collider : PhysicsWorld::of(engine()).overlapSphere(queryCentre, (down + radius) / 2)) {
        Rigidbody* body = collider->attachedRigidbody();
        if (!body || body->isKinematic() || &rootOf(body->gameObject()) == &own) continue;
        if (!pushed.insert(body).second) continue;
        const Vec3 offset = body->transform().position() - centre;
        const float distance = glm::length(offset);
        Vec3 away = distance > 1e-4f ? offset / distance : Vec3(0, 1, 0);
        // What lies under the blast is thrown aside, not pressed into what stands below it: a bomb resting on
        // top of a tower would otherwise push its top down into the tower and move nothing, and a straight
        // upward push would only lift a spire's pieces off one another and set them back in place.
        if (away.y < 0) {
            const Vec3 flat(offset.x, 0, offset.z);
            const float aside = glm::length(flat);
            away = aside > 1e-3f ? flat / aside : Vec3(1, 0, 0);
        }
        const Vec3 direction = glm::normalize(away + Vec3(0, upwardBias, 0));
        // Full near the centre and easing to nothing at the edge, so that the whole reach is felt.
        Vec3 inReach = offset;
        if (inReach.y < 0) inReach.y *= radius / down;
        const float reach = std::min(glm::length(inReach) / radius, 1.0f);
        const float falloff = 1.0f - reach * reach;
        body->wakeUp();
        body->addForce(direction * (strength * falloff), ForceMode::Impulse);
    }
}

void Blast::dumpFields(nlohmann::json& out) const {
    out["radius"] = radius;
    out["strength"] = strength;
    out["reachBelow"] = reachBelow;
}

}  // namespace rubble
