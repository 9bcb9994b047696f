#pragma once
// The community list's row template in the resource store: one shared level with its name, its details
// (author, pieces, date, downloads) and its play and download buttons.

namespace rubble {

class Engine;

inline constexpr const char* kCommunityRowTemplate = "Community/LevelRow";
inline constexpr float kCommunityRowHeight = 150;

void registerCommunityTemplates(Engine& engine);

}  // namespace rubble
