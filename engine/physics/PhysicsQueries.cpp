// The world's queries: the first collider along a ray, and every collider touching a sphere.
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace rubble {

using detail::BodyRecord;
using detail::fromBt;
using detail::kMinExtent;
using detail::recordOf;
using detail::toBt;

namespace {

// Keeps the ray's end point finite when a caller passes an infinite or huge maxDistance.
constexpr float kMaxRayLength = 1e5f;

// The collider of a body that a hit on its child shape `child` names (its only one when not a compound).
Collider* colliderOf(const BodyRecord& b, int child) {
    // Child numbers match places in b.colliders because rebuildShape adds the compound's children
    // in that order. A number out of range, such as the -1 of a plain shape, falls back to the
    // first collider, so callers must have ruled out a body with no colliders.
    if (child < 0 || std::size_t(child) >= b.colliders.size()) child = 0;
    return b.colliders[std::size_t(child)]->collider;
}

// The closest ray hit among colliders whose object's layer is in the mask.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    // Bodies without colliders are refused before any shape test: the sphere rebuildShape gives
    // them serves only their inertia, and colliderOf would index an empty vector. addSingleResult
    // relies on this check and looks up the record without testing it again.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        BodyRecord* b = recordOf(o);
        return b && !b->dead && !b->colliders.empty() && ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index in m_triangleIndex.
        Collider* c = colliderOf(*recordOf(r.m_collisionObject),
                                 r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        // Layers are tested per hit, not in needsCollision, because the colliders of one body may
        // sit on objects with different layers. Returning the unchanged fraction leaves the ray at
        // its length, so it can still hit something behind the skipped collider.
        if (!(layerMask & (1u << c->gameObject().layer()))) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t layerMask;
    Collider* hit = nullptr;
};

// Collects the colliders that a probe object touches.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* p) : probe(p) {}
    // Called for each contact point, so one collider can be collected several times; overlapSphere
    // removes the repeats. Bullet may pass the probe on either side, so the other side is found by
    // comparing objects.
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        const int child = other->m_index >= 0 ? other->m_index : (probeFirst ? index1 : index0);
        BodyRecord* b = recordOf(other->getCollisionObject());
        if (b && !b->dead && !b->colliders.empty()) found.push_back(colliderOf(*b, child));
        return 0;
    }
    const btCollisionObject* probe;
    std::vector<Collider*> found;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask) {
    impl_->flush();
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(len > 0) || !(maxDistance > 0)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + direction / len * distance);
    LayerRayCallback cb(from, to, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.hit;
    hit.gameObject = &cb.hit->gameObject();
    hit.rigidbody = cb.hit->attachedRigidbody();
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
    // The fraction is relative to the capped length, not to maxDistance or the length of
    // direction. With direction (0,0,4) and maxDistance 10 the ray ends 10 units away, and a
    // fraction of 0.25 gives a distance of 2.5.
    hit.distance = cb.m_closestHitFraction * distance;
    return hit;
}

// Tests a temporary sphere that is never added to the world. The result is free of duplicates and
// ordered by object serial, then by the collider's place among its object's components, so it
// doesn't depend on the order in which Bullet reports contacts.
std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    impl_->flush();
    btSphereShape shape(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb(&probe);
    impl_->world.contactTest(&probe, cb);
    std::vector<Collider*>& found = cb.found;
    std::erase_if(found, [&](Collider* c) { return !(layerMask & (1u << c->gameObject().layer())); });
    auto key = [](const Collider* c) {
        const GameObject& o = c->gameObject();
        std::size_t slot = 0;
        while (o.components()[slot].get() != c) ++slot;
        return std::pair(o.serial(), slot);
    };
    std::sort(found.begin(), found.end(), [&](Collider* a, Collider* b) { return key(a) < key(b); });
    // std::unique drops only adjacent repeats, so this must follow the sort.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace rubble
