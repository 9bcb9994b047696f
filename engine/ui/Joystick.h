#pragma once
// An on-screen joystick: a finger that begins on it pushes a stick, giving two axes in [-1, 1].
#include "engine/math/Math.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Joystick : public Widget {
    RUBBLE_COMPONENT(Joystick)
  public:
    Joystick() = default;
    // A copy (a clone of a template) starts released.
    Joystick(const Joystick& other) : Widget(other) {}

    // Axes of the stick, inside the unit circle; 0 0 when released.
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vec2 direction() const { return axes_; }

    // Holds the stick at (x, y) until released or held at 0 0 (the scenario runner drives it so).
    void hold(float x, float y);
    void release() { axes_ = Vec2(0, 0); }

    bool handlesPointer() const override { return true; }
    bool takesDrags() const override { return true; }
    // The stick follows the finger: the rectangle's centre is 0 0, its edges are 1 away.
    void pointerDown(Vec2 screenPoint) override { follow(screenPoint); }
    void pointerDrag(Vec2 screenPoint) override { follow(screenPoint); }
    void pointerUp(Vec2, bool) override { release(); }
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }

  protected:
    void OnDisable() override { release(); }

  private:
    void follow(Vec2 screenPoint);
    Vec2 axes_{0, 0};
};

}  // namespace rubble
