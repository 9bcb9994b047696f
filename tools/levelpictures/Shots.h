#pragma once
// What the pictures show: each level standing, for the level menu, and twenty moments of wrecking, for
// the main menu's decoration.
#include <filesystem>
#include <string>

namespace rubble::levelpictures {

class PictureStudio;

// levels/LevelN.png for every built-in level; false, with `error`, on the first failure.
bool shootLevelPictures(PictureStudio& studio, const std::filesystem::path& sprites, std::string& error);
// deco/deco01.png ... deco/deco20.png.
bool shootDecoPictures(PictureStudio& studio, const std::filesystem::path& sprites, std::string& error);

}  // namespace rubble::levelpictures
