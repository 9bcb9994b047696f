#pragma once
// A picture: a sprite named for the painter to look up, tinted by a colour.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Image : public Widget {
    RUBBLE_COMPONENT(Image)
  public:
    Image() = default;
    explicit Image(std::string spriteName, Color tint = Color(1, 1, 1, 1))
        : sprite(std::move(spriteName)), color(tint) {}

    std::string sprite;  // empty: a plain rectangle of the tint colour
    Color color{1, 1, 1, 1};

    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }
};

}  // namespace rubble
