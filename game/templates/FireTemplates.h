#pragma once
// The fire's resources: the flame that every piece clones ("Particles/fire") and, unless the weapons
// register their own, the fire ball ("Weapons/FireBall").

namespace rubble {

class Engine;

inline constexpr const char* kFlameTemplatePath = "Particles/fire";
inline constexpr const char* kFireBallTemplatePath = "Weapons/FireBall";

void registerFireTemplates(Engine& engine);

}  // namespace rubble
