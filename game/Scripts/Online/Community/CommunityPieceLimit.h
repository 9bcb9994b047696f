#pragma once
// A shared level holds at most the 600 pieces a level may be built with (the server checks it too): a
// download over that is refused before anything is kept or played.
#include <cstddef>
#include <string>
#include <string_view>

namespace rubble::community {

// The pieces of a downloaded level as the server counts them: lines that read whole, numbers in the "C"
// conventions.
std::size_t piecesIn(std::string_view levelText);

// What the player is told when a level of `pieces` pieces is refused; empty when it is within the limit.
std::string pieceLimitRefusal(const std::string& levelName, std::size_t pieces);

}  // namespace rubble::community
