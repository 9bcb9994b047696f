/*
 * Stores only the local pose and works out the world pose on demand by recursing up the parent
 * chain, so moving a parent needs no update of its children. World setters convert into the
 * parent's frame and end in the local setters, which also raise version_.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace rubble {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
}
void Transform::setLocalRotation(Quat q) {
    // Normalizing here keeps rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(q);
    ++version_;
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies per axis and ignores rotation: parent (2, 1, 1) and child (3, 1, 1) give (6, 1,
    // 1).
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: at (10, 0, 0) with scale 2 and no rotation, (1, 0, 0) becomes
    // (12, 0, 0).
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 d = glm::inverse(rotation()) * (world - position());
    // An axis scaled to 0 can't be inverted and yields 0 instead of a division by zero.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::setPosition(Vec3 p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    const Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    const Transform* par = parent();
    if (!par) {
        setLocalPosition(p);
        setLocalRotation(q);
        return;
    }
    // The parent's world pose once for both (the same sums as setPosition and setRotation).
    const Vec3 s = par->lossyScale();
    const Quat inverse = glm::inverse(par->rotation());
    const Vec3 d = inverse * (p - par->position());
    setLocalPosition({s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0});
    setLocalRotation(inverse * q);
}

uint64_t Transform::worldVersion() const {
    // A fresh child of a fresh root gives 2; one move of either gives 3.
    uint64_t sum = version_;
    for (const Transform* p = parent(); p; p = p->parent()) sum += p->version_;
    return sum;
}

}  // namespace rubble
