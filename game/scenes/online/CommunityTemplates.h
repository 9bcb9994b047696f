#pragma once
// The community list's row template in the resource store: one shared level with its name, its details
// (author, pieces, date, downloads), its thumbnail and its vote, report, play and download buttons.

namespace rubble {

class Engine;

inline constexpr const char* kCommunityRowTemplate = "Community/LevelRow";
inline constexpr float kCommunityRowHeight = 164;
inline constexpr float kCommunityRowPortraitHeight = 310;  // the buttons under the text

void registerCommunityTemplates(Engine& engine);

}  // namespace rubble
