#pragma once
// Pictures made while the game runs (a shared level's thumbnail), held as pixels under a name that an Image
// shows as it shows a sprite. The window makes a texture of each when it is first drawn and again after it
// changes. A scene's pictures go with it: the store is emptied when a scene unloads.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace rubble {

class PictureStore : public EngineSystem {
  public:
    // The names of the store's pictures begin so; sprites from files never do.
    static constexpr std::string_view kPrefix = "picture:";

    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // rows top to bottom
        std::uint64_t version = 0;       // changes with every put under the name
    };

    // The engine's store, one of the standard systems.
    static PictureStore& of(Engine& engine);
    static bool isPictureName(std::string_view name) { return name.substr(0, kPrefix.size()) == kPrefix; }

    // Keeps a picture under `name` (which begins with kPrefix), replacing one of the same name; false,
    // keeping nothing, when the pixels do not match the size or the name is not a picture name.
    bool put(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
    void remove(const std::string& name) { pictures_.erase(name); }
    const Picture* find(const std::string& name) const;
    std::size_t size() const { return pictures_.size(); }

    void beforeSceneUnload() override { pictures_.clear(); }

  private:
    std::map<std::string, Picture, std::less<>> pictures_;
    std::uint64_t nextVersion_ = 1;
};

}  // namespace rubble
