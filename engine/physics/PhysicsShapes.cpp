// The world's shapes and settings: a body's Bullet shape built from its colliders, its Bullet body made
// once with that shape, and the Rigidbody's settings applied to it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace rubble {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::kMinExtent;
using detail::PairBudget;
using detail::toBt;

namespace {

// Sizes are raised to at least kMinExtent, so a collider scaled to zero still gives a shape with
// some thickness.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(glm::max(s.halfExtents, Vec3(kMinExtent))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            // Bullet's capsule height covers only the part between the two round ends, so both
            // radii come off: height 2 with radius 0.5 leaves 1. Height 0.8 would leave -0.2,
            // which becomes 0, a plain ball.
            const float cylinder = std::max(s.height - 2 * r, 0.0f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

}  // namespace

// A static collider's shape is built around its own centre, so the pose carries the centre offset.
// A Rigidbody's pose is its object's position, and offsets sit inside its compound shape.
btTransform PhysicsWorld::Impl::poseOf(const BodyRecord& b) const {
    const Transform& t = b.owner->transform();
    if (b.isStatic() && !b.colliders.empty())
        return btTransform(toBt(t.rotation()), toBt(t.transformPoint(b.colliders[0]->collider->center())));
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

void PhysicsWorld::Impl::rebuildShape(BodyRecord& b) {
    b.shapeDirty = false;
    b.hasChildColliders = false;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    const Transform& ot = b.owner->transform();
    const uint64_t ownerVersion = ot.worldVersion();
    for (ColliderRecord* r : b.colliders) {
        const Transform& ct = r->collider->transform();
        r->builtScale = ct.lossyScale();
        // pushChangedTransforms takes this difference again and rebuilds when it has changed. With
        // the collider's object at version 12 and the owner at 5 it is 7; at 13 and 6 it is still
        // 7, so the shape stays.
        r->builtRelVersion = ct.worldVersion() - ownerVersion;
        if (&r->collider->gameObject() != b.owner) b.hasChildColliders = true;
    }
    // A bare shape can't hold an offset: a Rigidbody's only collider must be centred on the
    // owner's own object, while a static one gets its offset from poseOf.
    const bool direct =
        b.colliders.size() == 1 &&
        (b.isStatic() || (!b.hasChildColliders && b.colliders[0]->collider->center() == Vec3(0)));
    if (b.colliders.empty()) {
        shape = std::make_unique<btSphereShape>(0.5f);  // a body without colliders still has inertia
    } else if (direct) {
        const ColliderRecord& r = *b.colliders[0];
        shape = makeShape(r.collider->scaledShape(r.builtScale));
    } else {
        // More than eight children get Bullet's bounding tree; fewer are simply gone through in
        // turn.
        auto compound = std::make_unique<btCompoundShape>(b.colliders.size() > 8, int(b.colliders.size()));
        const Quat inv = glm::inverse(ot.rotation());
        const Vec3 origin = ot.position();
        for (ColliderRecord* r : b.colliders) {
            const Collider& c = *r->collider;
            const Transform& ct = c.transform();
            // World position to the owner's frame, undoing position and rotation but not scale,
            // since child shapes are built at world scale. With an unrotated owner at (10, 0, 0),
            // a centre at (12, 1, 0) lands at (2, 1, 0).
            const Vec3 pos = inv * (ct.transformPoint(c.center()) - origin);
            const Quat rot = inv * ct.rotation();
            children.push_back(makeShape(c.scaledShape(r->builtScale)));
            compound->addChildShape(btTransform(toBt(rot), toBt(pos)), children.back().get());
        }
        shape = std::move(compound);
    }

    // Read before the body is made: a new body gets its settings in makeBulletBody, an existing
    // one needs applySettings below, as inertia and sweep size follow the shape.
    const bool made = b.body.has_value();
    if (made)
        b.body->setCollisionShape(shape.get());
    else
        makeBulletBody(b, *shape);
    btRigidBody& body = *b.body;
    // The old shape is freed here, so the body must already point at the new one.
    b.shape = std::move(shape);
    b.childShapes = std::move(children);

    float restitution = 0;
    // The bounciest collider decides for the whole body (0.2 and 0.7 give 0.7), while friction
    // comes from the first.
    for (ColliderRecord* r : b.colliders) restitution = std::max(restitution, r->collider->bounciness());
    body.setFriction(b.colliders.empty() ? 0.6f : b.colliders[0]->collider->friction());
    body.setRestitution(restitution);
    if (b.rigidbody && made) applySettings(b);
    if (b.isStatic()) {
        body.setWorldTransform(poseOf(b));
        // Outside the simulation both poses must agree, or Bullet would read the difference as
        // motion.
        if (!b.inWorld) body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (b.inWorld) {
        // Cached collision algorithms know the old shape.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                              &dispatcher);
        world.updateSingleAabb(&body);
        body.activate(false);
    }
}

// The Bullet body, made once with its first shape: a Rigidbody's with its mass and the velocities and force
// it gathered while it waited, a static collider's without mass.
void PhysicsWorld::Impl::makeBulletBody(BodyRecord& b, btCollisionShape& shape) {
    const BodySettings* rb = b.rigidbody ? &b.settings : nullptr;  // null for a static collider
    btScalar mass = 0;
    btVector3 inertia(0, 0, 0);
    if (rb && !rb->isKinematic) {
        mass = detail::bodyMass(*rb);
        shape.calculateLocalInertia(mass, inertia);
    }
    // No damping: drag is applied by us, in the game's form.
    b.body.emplace(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
    btRigidBody& body = *b.body;
    // Leads from a Bullet object back to its record, so the record must not move in memory while
    // the body exists.
    body.setUserPointer(&b);
    PairBudget::reset(body);
    if (!rb) return;
    if (rb->isKinematic)
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Must come before the pending force, which Bullet scales by the linear factor as it is
    // applied.
    applyMotionSettings(b);
    body.setLinearVelocity(toBt(b.velocity));
    body.setAngularVelocity(toBt(b.angularVelocity));
    if (b.pendingForce != Vec3(0)) body.applyCentralForce(toBt(b.pendingForce));
    b.pendingForce = Vec3(0);
}

// Everything a Rigidbody's settings decide: mass, then motion.
void PhysicsWorld::Impl::applySettings(BodyRecord& b) {
    const BodySettings& s = b.settings;
    btRigidBody& body = *b.body;
    // Read and written back before setMassProps, which sets or clears the static flag itself
    // according to the mass.
    const int flags = body.getCollisionFlags();
    if (s.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const btScalar mass = detail::bodyMass(s);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    // Comes after the mass, because setGravity turns the acceleration into a force with the
    // current mass.
    applyMotionSettings(b);
}

// Sweeping, gravity and frozen axes.
void PhysicsWorld::Impl::applyMotionSettings(BodyRecord& b) {
    const BodySettings& s = b.settings;
    btRigidBody& body = *b.body;
    // A continuous body sweeps its motion once it moves more than half its thickness in a step.
    if (!s.isKinematic) {
        if (s.collisionDetection == CollisionDetection::Continuous) {
            btVector3 lo, hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            // The thinnest side decides: a 1 x 0.2 x 2 box has minHalf 0.1, so it sweeps past 0.1
            // of motion in a step, with a sphere of radius 0.08 that fits inside it.
            const float minHalf = std::min({half.x(), half.y(), half.z()});
            body.setCcdMotionThreshold(minHalf);
            body.setCcdSweptSphereRadius(minHalf * 0.8f);
        } else {
            // Zero turns sweeping off in Bullet.
            body.setCcdMotionThreshold(0);
        }
    }
    if (s.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(kGravity));
    } else {
        // Without this flag, Bullet would give the body the world's gravity again whenever it is
        // added to the world.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const uint32_t k = s.constraints;
    body.setLinearFactor(toBt(detail::linearFactorOf(k)));
    body.setAngularFactor(toBt(detail::angularFactorOf(k)));
}

// A Rigidbody's settings changed after its Bullet body was made (before, they are read when it is).
void PhysicsWorld::Impl::settingsChanged(BodyRecord& b, bool kinematicChanged) {
    btRigidBody& body = *b.body;
    // Bullet sorts bodies by their static and kinematic flags as they are added, so the body
    // leaves before the flags change and returns after.
    const bool reAdd = kinematicChanged && b.inWorld;
    if (reAdd) removeFromWorld(b);
    applySettings(b);
    if (kinematicChanged && b.settings.isKinematic) {
        // Speed left from its dynamic time must not carry over, since a kinematic body's velocity
        // comes from its moves.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (reAdd) {
        addToWorld(b);
        toWake.push_back(&b);
    }
    // A sleeping body would otherwise not respond to new gravity or freed axes until something
    // touched it.
    if (!body.isStaticOrKinematicObject()) body.activate(true);
}

}  // namespace rubble
