/*
 * Holds a label's string and look as plain public fields, so setting one raises no event.
 */
#pragma once
// A text label.
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Widget.h"

namespace rubble {

// Ordered row by row: the value divided by 3 is the row, the remainder the column. MiddleRight is
// 5, so row 1, column 2.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Widget {
    RUBBLE_COMPONENT(Text)
  public:
    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    std::string text;
    Color color{0.2f, 0.2f, 0.2f, 1};
    float fontSize = 14;  // reference pixels
    TextAlignment alignment = TextAlignment::UpperLeft;

    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }
};

}  // namespace rubble
