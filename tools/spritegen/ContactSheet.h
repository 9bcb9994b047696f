// A grid of every picture at phone size over a grey backdrop, for reviewing the set at a glance.
#pragma once

#include <string>
#include <vector>

#include "tools/spritegen/Canvas.h"

namespace rubble::spritegen {

// Pictures are halved (to 128 px) so the sheet shows them about as large as a phone does.
bool writeContactSheet(const std::vector<Canvas>& pictures, const std::string& path);

}  // namespace rubble::spritegen
