#pragma once
// The sun's depth map: an orthographic view from the light around the shadow casters, sampled with
// comparison filtering for soft edges.
#include "app/render/Gl.h"

#include "engine/math/Aabb.h"

namespace rubble {

// Where the light looks from and what it covers; pure maths, so it is the same on every device.
struct LightFrame {
    glm::mat4 viewProjection{1};  // world to light clip space
    glm::mat4 shadowMatrix{1};    // world to shadow-map texture coordinates and depth in [0, 1]
    float worldUnitsPerTexel = 0;
};

// Frames the casters' bounds as seen along the light; when they spread wider than `maxRadius` the frame
// is centred on `focus` (the point the camera looks at) instead.
LightFrame fitLightFrame(Vec3 toLight, const Aabb& casterBounds, Vec3 focus, float maxRadius, int mapSize);

class ShadowMap {
  public:
    ~ShadowMap();
    bool create(int size);
    void bindForWriting() const;
    GLuint texture() const { return depthTexture_; }
    int size() const { return size_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint depthTexture_ = 0;
    int size_ = 0;
};

}  // namespace rubble
