#pragma once
// The UI's pictures: resources/sprites/<name>.png loaded once into OpenGL textures.
#include "app/render/Gl.h"

#include <filesystem>
#include <map>
#include <string>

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

  private:
    std::filesystem::path folder_;
    Log& log_;
    std::map<std::string, SpriteTexture> loaded_;  // texture 0: known to be missing
};

}  // namespace rubble
