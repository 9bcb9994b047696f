// The menus' pictures are committed for every level the game has: a level added without running
// tools/levelpictures again would show a blank button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ResourcePaths.h"
#include "game/scenes/Scenes.h"
#include "game/templates/BuiltInLevels.h"

namespace rubble {
namespace {

bool pictureExists(const std::string& sprite) {
    std::error_code ec;
    const auto file = resourceFile("sprites") / (sprite + ".jpg");
    return std::filesystem::file_size(file, ec) > 0 && !ec;
}

TEST(MenuPictures, EveryBuiltInLevelAndEveryDecorationHasItsPicture) {
    ASSERT_FALSE(builtInLevelNumbers().empty());
    for (int32_t level : builtInLevelNumbers())
        EXPECT_TRUE(pictureExists(levelPicture(level))) << levelPicture(level) << ": run levelpictures";
    for (int k = 1; k <= 20; ++k) EXPECT_TRUE(pictureExists(decoPicture(k))) << decoPicture(k);
}

}  // namespace
}  // namespace rubble
