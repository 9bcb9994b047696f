#pragma once
// The pull on a weapon that drops: until it first touches something it falls faster than gravity alone
// would take it, so that a drop from the view high over a level lands in about two seconds, not four.
// After its first contact it falls, bounces and rolls like anything else.
#include "engine/core/Component.h"

namespace rubble {

class DropPull : public Component {
    RUBBLE_COMPONENT(DropPull)
  public:
    float extraAcceleration = 30;  // units per second squared, downwards, on top of gravity

    bool pulling() const { return pulling_; }

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    bool pulling_ = true;
};

}  // namespace rubble
