#pragma once
// What a surface looks like: a shader, a main colour, shader keywords and named colour and number
// properties. Catalogue materials are shared; a renderer's own instance is a copy (see MeshRenderer).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/math/Math.h"

namespace rubble {

class Material {
  public:
    // Keywords the standard shader knows: surface detail and metallic shine.
    static constexpr const char* kNormalMap = "_NORMALMAP";
    static constexpr const char* kMetallicGlossMap = "_METALLICGLOSSMAP";

    Material() = default;
    Material(std::string name, Color color, std::string shader = "Standard")
        : name(std::move(name)), shader(std::move(shader)), color(color) {}

    std::string name;
    std::string shader = "Standard";  // "Standard", "Unlit", "Skybox", "Particle"
    Color color{1, 1, 1, 1};
    float metallic = 0.0f;    // used while _METALLICGLOSSMAP is on
    float smoothness = 0.3f;  // used while _METALLICGLOSSMAP is on
    float detail = 0.5f;      // strength of the surface detail while _NORMALMAP is on
    float emission = 0.0f;    // glow, for fire balls and flashes
    // Physical feel of the surface, given to the colliders of pieces that wear it.
    float friction = 0.6f;
    float bounciness = 0.0f;

    void enableKeyword(const std::string& k) { keywords_.insert(k); }
    void disableKeyword(const std::string& k) { keywords_.erase(k); }
    bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }
    const std::set<std::string>& keywords() const { return keywords_; }

    void setColor(const std::string& property, Color c) { colors_[property] = c; }
    Color getColor(const std::string& property, Color fallback = {0, 0, 0, 1}) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? fallback : it->second;
    }

    // Bumped by every change through the renderer's instance, so a renderer can re-batch cheaply.
    uint64_t version = 0;

  private:
    std::set<std::string> keywords_;
    std::map<std::string, Color> colors_;
};

}  // namespace rubble
