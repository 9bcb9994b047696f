// spritegen [--sheet FILE] [OUTPUT_DIR]: draws every game picture and writes it as OUTPUT_DIR/<name>.png.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/spritegen/ContactSheet.h"
#include "tools/spritegen/PngWriter.h"
#include "tools/spritegen/SpriteRecipe.h"

using namespace rubble::spritegen;

namespace {

// Returns the status it is given so that main can print the help and leave in one statement.
int usage(int status) {
    std::printf(
        "usage: spritegen [--sheet FILE] [OUTPUT_DIR]\n"
        "  OUTPUT_DIR    where <name>.png goes (default %s)\n"
        "  --sheet FILE  also write a contact sheet of all pictures at half size\n",
        SPRITEGEN_DEFAULT_OUTPUT);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path output = SPRITEGEN_DEFAULT_OUTPUT;
    std::string sheetPath;
    bool outputGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return usage(0);
        // Takes the next argument as the file name. A trailing --sheet with nothing after it fails
        // this test, and its leading dash sends it to the error branch, as does a second
        // directory.
        if (arg == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (!arg.starts_with("-") && !outputGiven) {
            output = arg;
            outputGiven = true;
        } else {
            std::fprintf(stderr, "spritegen: unexpected argument '%s'\n", arg.c_str());
            return usage(2);
        }
    }
    std::error_code error;
    // An existing directory is not an error here, so repeated runs into the same place work.
    std::filesystem::create_directories(output, error);
    if (error) {
        std::fprintf(stderr, "spritegen: cannot create %s: %s\n", output.c_str(), error.message().c_str());
        return 1;
    }

    std::vector<SpriteRecipe> recipes = weaponRecipes();
    for (auto* group : {&iconRecipes, &widgetRecipes, &filterRecipes}) {
        // The returned vector lives until the loop ends, so its recipes can be moved out.
        for (SpriteRecipe& recipe : (*group)()) recipes.push_back(std::move(recipe));
    }
    std::vector<Canvas> pictures;
    int failures = 0;
    for (const SpriteRecipe& recipe : recipes) {
        Canvas drawing(kSpriteSize);
        recipe.draw(drawing);
        // The reference is valid only until the next emplace_back may reallocate the vector, so it
        // is used within this iteration alone.
        const Canvas& canvas = pictures.emplace_back(drawing.downsampled(kPictureSize));
        const std::filesystem::path file = output / (recipe.name + ".png");
        if (writePng(canvas, file.string())) {
            std::printf("wrote %s\n", file.c_str());
        } else {
            std::fprintf(stderr, "spritegen: cannot write %s\n", file.c_str());
            // A failed write is counted and the loop goes on, so one bad file does not stop the
            // others.
            ++failures;
        }
    }
    // The sheet uses the pictures in memory, so it is attempted even if some files failed.
    if (!sheetPath.empty() && !writeContactSheet(pictures, sheetPath)) {
        std::fprintf(stderr, "spritegen: cannot write %s\n", sheetPath.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
