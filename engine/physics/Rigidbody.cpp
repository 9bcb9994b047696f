#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace rubble {

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      settings_(other.settings_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() = default;

PhysicsWorld* Rigidbody::world() const {
    return handle_ ? engine().system<PhysicsWorld>() : nullptr;
}

void Rigidbody::OnEnable() {
    handle_ = PhysicsWorld::of(engine()).enableBody(*this);
}
void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = world()) w->disableBody(handle_);
}
void Rigidbody::OnDestroy() {
    PhysicsWorld* w = world();
    if (!w) return;
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    w->destroyBody(handle_);
    handle_ = {};
}

void Rigidbody::pushSettings(BodyChange what) {
    if (PhysicsWorld* w = world()) w->setBodySettings(handle_, settings_, what);
}

Vec3 Rigidbody::velocity() const {
    if (const PhysicsWorld* w = world())
        if (std::optional<Vec3> v = w->velocity(handle_)) return *v;
    return velocity_;
}
Vec3 Rigidbody::angularVelocity() const {
    if (const PhysicsWorld* w = world())
        if (std::optional<Vec3> v = w->angularVelocity(handle_)) return *v;
    return angularVelocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (PhysicsWorld* w = world(); w && w->setVelocity(handle_, velocity)) return;
    velocity_ = velocity;
}
void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (PhysicsWorld* w = world(); w && w->setAngularVelocity(handle_, velocity)) return;
    angularVelocity_ = velocity;
}
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // Without a body there is nothing for a force to act on.
    if (PhysicsWorld* w = world()) w->addForce(handle_, force, mode);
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
