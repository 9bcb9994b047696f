/*
 * Finds the level files in the resources folder and registers a template for each under its file's
 * stem. builtInLevelNumbers scans the folder, and registerLevels pairs each number with a builder
 * that reads the file through BuiltInLevelBuild when the template is built. Registration therefore
 * opens no level file.
 */
#include "game/templates/BuiltInLevels.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ResourcePaths.h"
#include "game/templates/BuiltInLevelBuild.h"
#include "game/templates/PieceCatalogue.h"

namespace rubble {

std::filesystem::path builtInLevelFile(int32_t number) {
    return resourceFile("levels") / ("Level" + std::to_string(number) + ".txt");
}

std::vector<int32_t> builtInLevelNumbers() {
    std::vector<int32_t> numbers;
    std::error_code ec;
    // The error_code forms don't throw: a missing folder gives an empty list, and an error on the
    // way ends the scan with what was found so far.
    for (std::filesystem::directory_iterator it(resourceFile("levels"), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        const std::string stem = file.stem().string();
        if (file.extension() != ".txt" || !stem.starts_with("Level")) continue;
        int32_t n = 0;
        const char* first = stem.data() + 5;
        const char* last = stem.data() + stem.size();
        auto [ptr, err] = std::from_chars(first, last, n);
        // "Level" and a plain positive number, as the level menu passes it ("Level07" would not be found)
        if (err == std::errc() && ptr == last && n > 0 && stem == "Level" + std::to_string(n))
            numbers.push_back(n);
    }
    // A directory lists its files in no fixed order. Sorting numbers, not names, puts Level2
    // before Level10.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void registerLevels(Engine& engine) {
    registerPieceCatalogue(engine);
    const std::vector<int32_t> numbers = builtInLevelNumbers();
    if (numbers.empty())
        engine.log().error("built-in levels: none found in " + resourceFile("levels").string());
    for (int32_t n : numbers) {
        const std::string name = "Level" + std::to_string(n);
        // `name` and `n` are captured by value because the builder runs after this loop has ended.
        engine.resources().addTemplate(name, [name, n](Engine& e) -> GameObject& {
            return BuiltInLevelBuild::buildNow(e, name, builtInLevelFile(n));
        });
    }
}

}  // namespace rubble
