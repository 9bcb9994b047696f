/*
 * Writes the sprite name and the tint's four components to JSON.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace rubble {

void Image::dumpFields(nlohmann::json& out) const {
    out = {{"type", "Image"}, {"sprite", sprite}, {"color", {color.x, color.y, color.z, color.w}}};
}

}  // namespace rubble
