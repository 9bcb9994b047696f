// Bodies by handle: a Rigidbody's settings, velocities and forces reach its body here. Until the world's
// next flush makes the Bullet body (from a Rigidbody's first push or enabling on), the record keeps what
// it is given (with Bullet's own sums) and hands it over then, so a push given right after a body is made
// acts as on one that exists; once the body is destroyed, it keeps its last velocities until it goes.
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace rubble {

using detail::BodyRecord;
using detail::fromBt;
using detail::toBt;

void PhysicsWorld::setBodySettings(BodyHandle handle, const BodySettings& settings, BodyChange what) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (!b) return;
    const BodySettings before = b->settings;
    b->settings = settings;
    switch (what) {
        case BodyChange::Drag:
            return;
        case BodyChange::Motion:
            if (before.useGravity == settings.useGravity &&
                before.collisionDetection == settings.collisionDetection)
                return;
            break;
        case BodyChange::Kinematic:
            if (before.isKinematic == settings.isKinematic) return;
            break;
        case BodyChange::Mass:
        case BodyChange::Constraints:
            break;
    }
    if (b->body) impl_->settingsChanged(*b, what == BodyChange::Kinematic);
    if (what != BodyChange::Constraints) return;
    // Frozen axes stop at once.
    if (b->body) {
        btRigidBody& body = *b->body;
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    } else {
        b->velocity *= detail::linearFactorOf(settings.constraints);
        b->angularVelocity *= detail::angularFactorOf(settings.constraints);
    }
}

std::optional<Vec3> PhysicsWorld::velocity(BodyHandle handle) const {
    const BodyRecord* b = impl_->bodyTable.find(handle);
    if (!b) return std::nullopt;
    return b->body && !b->dead ? fromBt(b->body->getLinearVelocity()) : b->velocity;
}

std::optional<Vec3> PhysicsWorld::angularVelocity(BodyHandle handle) const {
    const BodyRecord* b = impl_->bodyTable.find(handle);
    if (!b) return std::nullopt;
    return b->body && !b->dead ? fromBt(b->body->getAngularVelocity()) : b->angularVelocity;
}

bool PhysicsWorld::setVelocity(BodyHandle handle, Vec3 velocity) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (!b) return false;
    if (b->settings.isKinematic) return true;  // a kinematic body's velocity comes from its moves
    if (!b->body) {
        b->velocity = velocity * detail::linearFactorOf(b->settings.constraints);
        return true;
    }
    btRigidBody& body = *b->body;
    body.setLinearVelocity(toBt(velocity) * body.getLinearFactor());
    body.activate(true);
    return true;
}

bool PhysicsWorld::setAngularVelocity(BodyHandle handle, Vec3 velocity) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (!b) return false;
    if (b->settings.isKinematic) return true;
    if (!b->body) {
        b->angularVelocity = velocity * detail::angularFactorOf(b->settings.constraints);
        return true;
    }
    btRigidBody& body = *b->body;
    body.setAngularVelocity(toBt(velocity) * body.getAngularFactor());
    body.activate(true);
    return true;
}

bool PhysicsWorld::addForce(BodyHandle handle, Vec3 force, ForceMode mode) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (!b) return false;
    const BodySettings& s = b->settings;
    if (s.isKinematic) return true;
    if (!b->body) {
        // Waiting for its Bullet body: the same sums Bullet makes, kept until the body is made.
        const Vec3 factor = detail::linearFactorOf(s.constraints);
        switch (mode) {
            case ForceMode::Force:
                b->pendingForce += force;
                break;
            case ForceMode::Acceleration:
                b->pendingForce += force * s.mass;
                break;
            case ForceMode::Impulse:
                b->velocity += force * factor * (1.0f / detail::bodyMass(s));
                break;
            case ForceMode::VelocityChange:
                b->velocity += force * factor;
                break;
        }
        return true;
    }
    btRigidBody& body = *b->body;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * btScalar(s.mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
    return true;
}

void PhysicsWorld::wakeUp(BodyHandle handle) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (b && b->body && !b->settings.isKinematic) b->body->activate(true);
}

bool PhysicsWorld::isSleeping(BodyHandle handle) const {
    const BodyRecord* b = impl_->liveRecord(handle);
    return b && b->inWorld && !b->settings.isKinematic && !b->body->isActive();
}

}  // namespace rubble
