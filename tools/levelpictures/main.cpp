// levelpictures: `levelpictures [SPRITES_DIR] [--levels|--deco]` renders the level menu's pictures
// (levels/LevelN.jpg) and the main menu's twenty decoration pictures (deco/decoNN.jpg) with the game's
// offscreen renderer, by default both and into the repository's resources/sprites. Each picture is taken
// in a fresh game with a fixed seed, so a run makes the same pictures on the same Mesa.
#include <cstdio>
#include <string>

#include "tools/levelpictures/PictureStudio.h"
#include "tools/levelpictures/Shots.h"

int main(int argc, char** argv) {
    std::filesystem::path sprites = RUBBLE_RESOURCE_DIR "/sprites";
    bool levels = true, deco = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--levels")
            deco = false;
        else if (a == "--deco")
            levels = false;
        else if (!a.empty() && a[0] != '-')
            sprites = a;
        else {
            std::fprintf(stderr, "usage: levelpictures [SPRITES_DIR] [--levels|--deco]\n");
            return 2;
        }
    }
    rubble::levelpictures::PictureStudio studio;
    std::string error;
    if (!studio.open(error) ||
        (levels && !rubble::levelpictures::shootLevelPictures(studio, sprites, error)) ||
        (deco && !rubble::levelpictures::shootDecoPictures(studio, sprites, error))) {
        std::fprintf(stderr, "levelpictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
