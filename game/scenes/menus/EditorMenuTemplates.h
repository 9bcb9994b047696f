#pragma once
// The editor menu's row template in the resource store: one level of the list with its name, its details
// and its upload, edit, play, copy and delete buttons.

namespace rubble {

class Engine;

inline constexpr const char* kLevelRowTemplate = "EditorMenu/LevelRow";
inline constexpr float kLevelRowHeight = 190;
inline constexpr float kLevelRowPortraitHeight = 390;

void registerEditorMenuTemplates(Engine& engine);

}  // namespace rubble
