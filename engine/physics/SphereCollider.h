#pragma once
// A ball-shaped collider; the largest axis of the object's scale scales its radius.
#include "engine/physics/Collider.h"

namespace rubble {

class SphereCollider : public Collider {
    RUBBLE_COMPONENT(SphereCollider)
  public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape scaledShape(Vec3 scale) const override;

  private:
    float radius_;
};

}  // namespace rubble
