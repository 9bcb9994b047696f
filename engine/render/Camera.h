#pragma once
// A perspective camera looking along its object's +z, with conversions between screen and world.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Component {
    RUBBLE_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0;  // among enabled cameras, the highest depth is drawn

    // The first enabled camera on an active object tagged "MainCamera", else null.
    static Camera* main(Engine& engine);
    // The camera the window shows: the enabled one of highest depth.
    static Camera* rendering(Engine& engine);

    float aspect() const;
    // Point `screen.z` units in front of the camera under the pixel (screen.x, screen.y), bottom-left origin.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Ray from the near plane through the pixel.
    Ray screenPointToRay(Vec3 screen) const;
    // Pixel position of a world point, z = distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;

    // Matrices for a right-handed OpenGL pipeline (the game's left-handed frame is mirrored in z).
    glm::mat4 viewMatrixGL() const;
    glm::mat4 projectionMatrixGL() const;
};

}  // namespace rubble
