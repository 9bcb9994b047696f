#pragma once
// Puts the standard systems into an engine: the render settings, and (as they exist) physics, input
// and UI, and audio.

namespace rubble {

class Engine;

void installStandardSystems(Engine& engine);

}  // namespace rubble
