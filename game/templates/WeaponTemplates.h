#pragma once
// The templates of the eleven objects the weapon launches, in the resource-store folder "Weapons".

namespace rubble {

class Engine;

namespace weapon_templates {
inline constexpr const char* kSmallBall = "Weapons/SmallBall";
inline constexpr const char* kMediumBall = "Weapons/MediumBall";
inline constexpr const char* kBigBall = "Weapons/BigBall";
inline constexpr const char* kSmallRemoteBomb = "Weapons/SmallRemoteBomb";
inline constexpr const char* kMediumRemoteBomb = "Weapons/MediumRemoteBomb";
inline constexpr const char* kBigRemoteBomb = "Weapons/BigRemoteBomb";
inline constexpr const char* kBouncingBall = "Weapons/BouncingBall";
inline constexpr const char* kCapsule = "Weapons/Capsule";
inline constexpr const char* kRocket = "Weapons/Rocket";
inline constexpr const char* kFireBall = "Weapons/FireBall";
inline constexpr const char* kShuriken = "Weapons/Shuriken";
}  // namespace weapon_templates

void registerWeaponTemplates(Engine& engine);

}  // namespace rubble
