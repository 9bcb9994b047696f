#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace rubble {

using detail::fromBt;
using detail::toBt;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      collisionDetection_(other.collisionDetection_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsWorld::of(engine()).rigidbodyEnabled(*this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::of(engine()).rigidbodyDisabled(*this);
}
void Rigidbody::OnDestroy() {
    PhysicsWorld::of(engine()).rigidbodyDestroyed(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    if (body_) PhysicsWorld::of(engine()).rigidbodySettingsChanged(*this, false);
}
void Rigidbody::setDrag(float drag) {
    drag_ = drag;
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
}
void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (body_) PhysicsWorld::of(engine()).rigidbodySettingsChanged(*this, false);
}
void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (body_) PhysicsWorld::of(engine()).rigidbodySettingsChanged(*this, true);
}
void Rigidbody::setCollisionDetection(CollisionDetection mode) {
    if (collisionDetection_ == mode) return;
    collisionDetection_ = mode;
    if (body_) PhysicsWorld::of(engine()).rigidbodySettingsChanged(*this, false);
}

void Rigidbody::setConstraints(uint32_t constraints) {
    constraints_ = constraints & FreezeAll;
    if (!body_) return;
    PhysicsWorld::of(engine()).rigidbodySettingsChanged(*this, false);
    // Frozen axes stop at once.
    btRigidBody& b = *body_->body;
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

Vec3 Rigidbody::velocity() const {
    return body_ ? fromBt(body_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (!body_) {
        velocity_ = velocity;
        return;
    }
    if (isKinematic_) return;  // a kinematic body's velocity comes from its moves
    btRigidBody& b = *body_->body;
    b.setLinearVelocity(toBt(velocity) * b.getLinearFactor());
    b.activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? fromBt(body_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (!body_) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& b = *body_->body;
    b.setAngularVelocity(toBt(velocity) * b.getAngularFactor());
    b.activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& b = *body_->body;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f * btScalar(mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::movePosition(Vec3 position) {
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    transform().setRotation(rotation);
}

void Rigidbody::wakeUp() {
    if (body_ && !isKinematic_) body_->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    return body_ && body_->inWorld && !isKinematic_ && !body_->body->isActive();
}

}  // namespace rubble
