#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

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
    if (btRigidBody* b = bulletBody()) {
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    } else {
        velocity_ *= detail::linearFactorOf(constraints_);
        angularVelocity_ *= detail::angularFactorOf(constraints_);
    }
}

btRigidBody* Rigidbody::bulletBody() const {
    return body_ && body_->body ? &*body_->body : nullptr;
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = bulletBody();
    return b ? fromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (!body_) {
        velocity_ = velocity;
        return;
    }
    if (isKinematic_) return;  // a kinematic body's velocity comes from its moves
    btRigidBody* b = bulletBody();
    if (!b) {
        velocity_ = velocity * detail::linearFactorOf(constraints_);
        return;
    }
    b->setLinearVelocity(toBt(velocity) * b->getLinearFactor());
    b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = bulletBody();
    return b ? fromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (!body_) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) return;
    btRigidBody* b = bulletBody();
    if (!b) {
        angularVelocity_ = velocity * detail::angularFactorOf(constraints_);
        return;
    }
    b->setAngularVelocity(toBt(velocity) * b->getAngularFactor());
    b->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody* b = bulletBody();
    if (!b) {
        // Waiting for its Bullet body: the same sums Bullet makes, kept until the body is made.
        const Vec3 factor = detail::linearFactorOf(constraints_);
        switch (mode) {
            case ForceMode::Force:
                pendingForce_ += force;
                break;
            case ForceMode::Acceleration:
                pendingForce_ += force * mass_;
                break;
            case ForceMode::Impulse:
                velocity_ += force * factor * (1.0f / detail::bodyMass(*this));
                break;
            case ForceMode::VelocityChange:
                velocity_ += force * factor;
                break;
        }
        return;
    }
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * btScalar(mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::movePosition(Vec3 position) {
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    transform().setRotation(rotation);
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bulletBody(); b && !isKinematic_) b->activate(true);
}

bool Rigidbody::isSleeping() const {
    return body_ && body_->inWorld && !isKinematic_ && !body_->body->isActive();
}

void Rigidbody::dumpFields(nlohmann::json& out) const {
    const Vec3 v = velocity();
    out = {{"mass", mass()},
           {"drag", drag()},
           {"useGravity", useGravity()},
           {"isKinematic", isKinematic()},
           {"velocity", {v.x, v.y, v.z}}};
}

}  // namespace rubble
