#pragma once
// The play scene's earthquake and pivot part: the two option panels (switch and intensity; two tilt
// sliders) and the components that shake and tilt the ground from them.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes `earthquakeUI` and `pivotUI` under the play interface (the canvas when there is none).
void buildQuakePanels(Engine& engine, PlaySceneObjects& objects);
// Puts the earthquake and the pivot on the ground and wires them to the panels' controls.
void wireQuakePanels(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
