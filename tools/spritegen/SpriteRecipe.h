// A named picture and the code that draws it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace rubble::spritegen {

inline constexpr int kSpriteSize = 256;

struct SpriteRecipe {
    std::string name;  // file name without ".png", as the painter looks it up
    std::function<void(Canvas&)> draw;
};

std::vector<SpriteRecipe> weaponRecipes();
std::vector<SpriteRecipe> iconRecipes();
std::vector<SpriteRecipe> widgetRecipes();
std::vector<SpriteRecipe> filterRecipes();

}  // namespace rubble::spritegen
