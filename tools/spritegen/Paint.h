// Fill colours that vary over the picture: solid colours and linear or radial gradients.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "tools/spritegen/Color.h"
#include "tools/spritegen/Sdf.h"

namespace rubble::spritegen {

using Paint = std::function<Color(Vec2)>;
// A gradient stop: position in [0, 1] and the colour there; stops are listed in increasing position.
using ColorStop = std::pair<float, Color>;

namespace paint {

Paint solid(Color c);
// Runs from stop 0 at `from` to stop 1 at `to`; beyond the ends the end colours hold.
Paint linear(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
// Runs from stop 0 at the centre to stop 1 at `radius`.
Paint radial(Vec2 centre, float radius, std::vector<ColorStop> stops);

}  // namespace paint
}  // namespace rubble::spritegen
