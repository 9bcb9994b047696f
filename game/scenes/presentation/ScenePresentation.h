#pragma once
// Dresses a scene by the player's settings, in one call from its builder: the sky box (skyBoxChange), the
// ground's material (groundChange), the sun's shadows (shadowEnabler) and the frame-rate counter with its
// panel (FPScounter). Every scene with a ground or a sky calls it, so that a setting shows everywhere.
#include "engine/core/ObjectRef.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

class Engine;
class GameObject;

struct ScenePresentation {
    ObjectRef skyBoxChanger;  // carries skyBoxChange
    ObjectRef groundChanger;  // carries groundChange; null without a ground
    ObjectRef fpsPanel;       // null without a canvas
};

// Where the counter's panel sits unless a scene says otherwise: bottom centre, between the joysticks.
inline constexpr widgets::Place kFpsPanelPlace{{0.5f, 0}, {0.5f, 0}, {0, 24}, {240, 64}};

// `ground` (with its mesh renderer), `light` (the sun) and `canvas` (for the counter) may each be null.
ScenePresentation addScenePresentation(Engine& engine, GameObject* ground, GameObject* light,
                                       GameObject* canvas,
                                       const widgets::Place& fpsPanelPlace = kFpsPanelPlace);

// Gives a slider the colour feedback of SliderColorChanger: a "Fill Area/Fill" image (made when missing)
// coloured green, orange or red by the knob's position.
class Slider;
void colourSliderFill(Engine& engine, Slider& slider);

// Display names of the ten skies, in the order of the sky setting.
const char* skyName(int index);

}  // namespace rubble
