/*
 * Writes a label's text and its color, as four numbers, to JSON.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace rubble {

void Text::dumpFields(nlohmann::json& out) const {
    out = {{"type", "Text"}, {"text", text}, {"color", {color.x, color.y, color.z, color.w}}};
}

}  // namespace rubble
