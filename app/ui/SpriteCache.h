#pragma once
// The UI's pictures: resources/sprites/<name>.png loaded once into OpenGL textures, and the pictures the game
// makes while it runs (PictureStore), each made a texture when first drawn and again after it changes.
#include "app/render/Gl.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/ui/PictureStore.h"

namespace rubble {

class Log;

struct SpriteTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

class SpriteCache {
  public:
    SpriteCache(std::filesystem::path folder, Log& log) : folder_(std::move(folder)), log_(log) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture named `name`, or null when there is none (or it cannot be read); a missing picture
    // is reported once.
    const SpriteTexture* find(const std::string& name);
    // The texture of a picture of the store, kept under its name.
    const SpriteTexture* findPicture(const std::string& name, const PictureStore::Picture& picture);
    // Frees the textures of pictures the store no longer holds (null: none).
    void releasePicturesNotIn(const PictureStore* store);

  private:
    std::filesystem::path folder_;
    Log& log_;
    std::map<std::string, SpriteTexture> loaded_;  // texture 0: known to be missing
    struct MadePicture {
        std::uint64_t version = 0;
        SpriteTexture sprite;
    };
    std::map<std::string, MadePicture> pictures_;
};

}  // namespace rubble
