#pragma once
// Where the game's data files live: RUBBLE_RESOURCES when set, else the resources folder of the build.
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace rubble {

inline std::filesystem::path resourceRoot() {
    if (const char* env = std::getenv("RUBBLE_RESOURCES"); env && *env) return env;
    return RUBBLE_RESOURCE_DIR;
}

inline std::filesystem::path resourceFile(std::string_view relative) {
    return resourceRoot() / relative;
}

}  // namespace rubble
