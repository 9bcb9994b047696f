// Writes a canvas to disk as an RGBA PNG.
#pragma once

#include <string>

#include "tools/spritegen/Canvas.h"

namespace rubble::spritegen {

// Returns false (the caller reports it) when the file cannot be written.
bool writePng(const Canvas& canvas, const std::string& path);

}  // namespace rubble::spritegen
