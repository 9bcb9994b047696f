#pragma once
// The colour keys of a "Skybox" material, which the window's sky pass reads; the skies themselves are game
// content (game/templates/SkyPresets).

namespace rubble {

// Sky colours beyond "_SkyTop", "_SkyHorizon", "_Ground" and "_Sun" (whose alpha is the sun's strength):
// stars (alpha: how many) and clouds (colour; alpha: how much of the sky).
inline constexpr const char* kSkyStars = "_Stars";
inline constexpr const char* kSkyClouds = "_Clouds";

}  // namespace rubble
