#pragma once
// The play scene's weapon part: the weapon bar (arrows, preview picture, name) and the undo, detonate
// and extinguish buttons, the weapon component and the undo stack, and the cleaner's component.

namespace rubble {

class Engine;
struct PlaySceneObjects;

// Makes the weapon bar and the three buttons under the play interface and fills their fields.
void buildWeaponBar(Engine& engine, PlaySceneObjects& objects);
// Adds the weapon, undo, detonator and cleaner components and wires them to the other parts' objects
// (the option panels may be missing; the weapon then has none to show).
void wireWeaponBar(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
