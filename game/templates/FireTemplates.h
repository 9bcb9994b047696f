#pragma once
// The flame that every piece clones when it starts, "Particles/fire" in the resource store.

namespace rubble {

class Engine;

inline constexpr const char* kFlameTemplatePath = "Particles/fire";

void registerFireTemplates(Engine& engine);

}  // namespace rubble
