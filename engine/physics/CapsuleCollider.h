#pragma once
// A capsule-shaped collider along one axis of the object; `height` runs from cap tip to cap tip.
#include "engine/physics/Collider.h"

namespace rubble {

class CapsuleCollider : public Collider {
    RUBBLE_COMPONENT(CapsuleCollider)
  public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // The axis the capsule runs along: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    ColliderShape scaledShape(Vec3 scale) const override;

  private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace rubble
