/*
 * Forwards a body's settings, velocities, forces and sleep state to the physics world through a
 * handle. The settings live here, while velocities live in the world's record, so reading them
 * always asks the world. Most calls do nothing, or read as zero, while the handle is empty;
 * setting a velocity makes the record instead, and enabling also fills the handle.
 */
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace rubble {

Rigidbody::Rigidbody(const Rigidbody& other) : Component(other), settings_(other.settings_) {
    // Looked up through the source, since this object's own handle is still empty and its world()
    // would be null. A source without a record passes on its settings alone.
    if (PhysicsWorld* w = other.world()) handle_ = w->copyBody(other.handle_, *this);
}

Rigidbody::~Rigidbody() = default;

PhysicsWorld* Rigidbody::world() const {
    return handle_ ? engine().system<PhysicsWorld>() : nullptr;
}

PhysicsWorld* Rigidbody::body() {
    if (handle_) return engine().system<PhysicsWorld>();
    PhysicsWorld* w = engine().system<PhysicsWorld>();
    // Storing the handle makes the next call return early, so repeated pushes share one record.
    if (w) handle_ = w->makeBody(*this);
    return w;
}

void Rigidbody::OnEnable() {
    handle_ = PhysicsWorld::of(engine()).enableBody(*this);
}
void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = world()) w->disableBody(handle_);
}
void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = world()) w->destroyBody(handle_);
}

void Rigidbody::pushSettings(BodyChange what) {
    // Without a record nothing is sent, but settings_ already holds the new value.
    if (PhysicsWorld* w = world()) w->setBodySettings(handle_, settings_, what);
}

Vec3 Rigidbody::velocity() const {
    const PhysicsWorld* w = world();
    // Zero also stands in when the world has no velocity for the handle.
    return w ? w->velocity(handle_).value_or(Vec3(0)) : Vec3(0);
}
Vec3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* w = world();
    return w ? w->angularVelocity(handle_).value_or(Vec3(0)) : Vec3(0);
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (PhysicsWorld* w = body()) w->setVelocity(handle_, velocity);
}
void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (PhysicsWorld* w = body()) w->setAngularVelocity(handle_, velocity);
}
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (PhysicsWorld* w = world()) w->addForce(handle_, force, mode);  // nothing to push before a record
}

void Rigidbody::movePosition(Vec3 position) {
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    transform().setRotation(rotation);
}

void Rigidbody::wakeUp() {
    if (PhysicsWorld* w = world()) w->wakeUp(handle_);
}

bool Rigidbody::isSleeping() const {
    const PhysicsWorld* w = world();
    // A body without a record counts as awake.
    return w && w->isSleeping(handle_);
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
