#pragma once
// A box-shaped collider of a given size, centred on `center` in the object's frame.
#include "engine/physics/Collider.h"

namespace rubble {

class BoxCollider : public Collider {
    RUBBLE_COMPONENT(BoxCollider)
  public:
    explicit BoxCollider(Vec3 size = {1, 1, 1}) : size_(size) {}

    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    ColliderShape scaledShape(Vec3 scale) const override;

  private:
    Vec3 size_;
};

}  // namespace rubble
