/*
 * Keeps GL textures by name in two maps: files, which stay until the cache is destroyed, and
 * pictures made at run time, which are replaced when their version changes and dropped once their
 * store no longer has them. The pointers handed out point into map nodes, so adding other entries
 * leaves them valid. Everything here needs the GL context current, the destructor included.
 */
#include "app/ui/SpriteCache.h"

#include <stb_image.h>

#include "engine/core/Log.h"

namespace rubble {

namespace {

// Sprite names are plain names or sub-paths below the folder, never a way out of it.
bool safeName(const std::string& name) {
    // Parts are compared whole, so "a/../b" is refused while "a..b" passes.
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

void upload(GLuint texture, int width, int height, const unsigned char* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [name, sprite] : loaded_)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
    for (auto& [name, made] : pictures_) glDeleteTextures(1, &made.sprite.texture);
}

const SpriteTexture* SpriteCache::findPicture(const std::string& name, const PictureStore::Picture& picture) {
    MadePicture& made = pictures_[name];
    if (!made.sprite.texture) glGenTextures(1, &made.sprite.texture);
    // A new entry starts at version 0, so a picture with any other version is uploaded on its
    // first call.
    if (made.version != picture.version) {
        upload(made.sprite.texture, picture.width, picture.height, picture.rgba.data());
        made.version = picture.version;
        made.sprite.width = picture.width;
        made.sprite.height = picture.height;
    }
    return &made.sprite;
}

void SpriteCache::releasePicturesNotIn(const PictureStore* store) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Without a store no entry passes this test, so all made pictures are freed.
        if (store && store->find(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.sprite.texture);
        it = pictures_.erase(it);
    }
}

const SpriteTexture* SpriteCache::find(const std::string& name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second.texture ? &it->second : nullptr;
    // The entry is made before any check, so a name that fails keeps texture 0 and later calls
    // return null without touching the disk or logging again.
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
    // The last argument makes stb_image deliver four channels whatever the file holds, as upload()
    // expects.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log_.warning("sprite '" + name + "' not found at " + file.string() + "; drawn as a plain shape");
        return nullptr;
    }
    glGenTextures(1, &sprite.texture);
    upload(sprite.texture, w, h, pixels);
    stbi_image_free(pixels);
    sprite.width = w;
    sprite.height = h;
    return &sprite;
}

}  // namespace rubble
