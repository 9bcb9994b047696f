// Arrow shapes shared by several icons: straight block arrows and curved arrows with a head.
#pragma once

#include "tools/spritegen/Sdf.h"

namespace rubble::spritegen::shape {

// A block arrow pointing right, filling most of a 256 px picture.
Sdf blockArrowRight();
// A thick arc (angles as in shape::arc) with an arrowhead at its end (or at its start, pointing backwards).
Sdf curvedArrow(Vec2 centre, float radius, float startAngle, float endAngle, float thickness, bool headAtEnd);

}  // namespace rubble::spritegen::shape
