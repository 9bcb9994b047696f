/*
 * Loads pictures on first request, uploads them as OpenGL textures and keeps them until the cache
 * is destroyed. Failures are remembered as well, so a name is looked for on disk only once. Both
 * `find` and the destructor call OpenGL and need its context to be current.
 */
#include "app/ui/SpriteCache.h"

#include <stb_image.h>

#include "engine/core/Log.h"

namespace rubble {

namespace {

// Sprite names are plain names or sub-paths below the folder, never a way out of it.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    // Whole path parts are compared: `a..b` passes, `a/../b` does not.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [name, sprite] : loaded_)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
}

const SpriteTexture* SpriteCache::find(const std::string& name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second.texture ? &it->second : nullptr;
    // The entry is made before anything can fail, so each early return below leaves texture 0
    // behind as the mark of a miss. Map entries do not move, so returned pointers outlast later
    // insertions.
    SpriteTexture& sprite = loaded_[name];
    if (!safeName(name)) {
        log_.warning("sprite name '" + name + "' is not a picture name; drawn as a plain shape");
        return nullptr;
    }
    // Drawn pictures are PNGs; the menus' rendered pictures are JPEGs.
    std::filesystem::path file = folder_ / (name + ".png");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) file = folder_ / (name + ".jpg");
    int w = 0, h = 0, channels = 0;
    // The 4 forces RGBA output whatever the file holds, matching the upload format below.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log_.warning("sprite '" + name + "' not found at " + file.string() + "; drawn as a plain shape");
        return nullptr;
    }
    glGenTextures(1, &sprite.texture);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps, and none are made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(pixels);
    sprite.width = w;
    sprite.height = h;
    return &sprite;
}

}  // namespace rubble
