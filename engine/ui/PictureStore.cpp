/*
 * Files a picture under its name only when the name has the prefix and the bytes fit the size.
 */
#include "engine/ui/PictureStore.h"

namespace rubble {

PictureStore& PictureStore::of(Engine& engine) {
    return engine.requireSystem<PictureStore>("PictureStore");
}

bool PictureStore::put(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    if (!isPictureName(name) || width <= 0 || height <= 0 ||
        rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return false;
    Picture& picture = pictures_[name];
    picture.width = width;
    picture.height = height;
    picture.rgba = std::move(rgba);
    // One counter serves all names and outlives a cleared store, so a name put again never repeats
    // an earlier version.
    picture.version = nextVersion_++;
    return true;
}

const PictureStore::Picture* PictureStore::find(const std::string& name) const {
    const auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace rubble
