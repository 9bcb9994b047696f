// A named picture and the code that draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/spritegen/Canvas.h"

namespace rubble::spritegen {

// Recipes draw on a canvas of kSpriteSize pixels (their coordinates are in that space); the files are
// written at kPictureSize, about the largest the interface draws them: up to 170 px on a 1920x1080 window,
// 130 px on a phone held sideways at a pixel ratio of 2.
inline constexpr int kSpriteSize = 256;
inline constexpr int kPictureSize = 160;

struct SpriteRecipe {
    std::string name;  // file name without ".png", as the painter looks it up
    std::function<void(Canvas&)> draw;
};

std::vector<SpriteRecipe> weaponRecipes();
std::vector<SpriteRecipe> iconRecipes();
std::vector<SpriteRecipe> widgetRecipes();
std::vector<SpriteRecipe> filterRecipes();

}  // namespace rubble::spritegen
