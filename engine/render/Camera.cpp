/*
 * Picks cameras and converts between pixels and world space. Both screen-to-world conversions
 * share one camera-space direction whose z is 1, so multiplying it by a depth lands on the plane
 * at that depth. The object's scale plays no part, as only position and rotation are used.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace rubble {

Camera* Camera::main(Engine& engine) {
    for (GameObject* o : engine.findGameObjectsWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

Camera* Camera::rendering(Engine& engine) {
    Camera* best = nullptr;
    // The strict comparison means that on equal depths the first camera found wins.
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    const Engine& e = engine();
    return e.screenHeight() > 0 ? float(e.screenWidth()) / float(e.screenHeight()) : 16.0f / 9.0f;
}

namespace {
// Direction in camera space (+z forward) through the pixel, scaled so that its z is 1.
Vec3 cameraSpaceDirection(const Camera& cam, float sx, float sy) {
    const Engine& e = cam.engine();
    // At least one pixel each way, so a zero-sized window cannot cause a division by zero.
    float w = float(std::max(1, e.screenWidth())), h = float(std::max(1, e.screenHeight()));
    // Maps pixels to -1..1: on an 800 wide screen, x = 600 gives 0.5.
    float nx = 2.0f * sx / w - 1.0f, ny = 2.0f * sy / h - 1.0f;
    float t = std::tan(cam.fieldOfView * 0.5f * kDegToRad);
    return {nx * t * cam.aspect(), ny * t, 1.0f};
}
}  // namespace

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec3 d = cameraSpaceDirection(*this, screen.x, screen.y) * screen.z;
    return transform().position() + transform().rotation() * d;
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    Vec3 d = cameraSpaceDirection(*this, screen.x, screen.y);
    Vec3 worldDir = glm::normalize(transform().rotation() * d);
    // Uses the unnormalised d, so the origin lies on the near plane even for pixels off centre.
    return {transform().position() + transform().rotation() * (d * nearClip), worldDir};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const Engine& e = engine();
    float t = std::tan(fieldOfView * 0.5f * kDegToRad);
    // At or behind the camera the division would fail or flip the image, so x and y are 0 and z
    // tells the caller.
    if (local.z <= 1e-6f) return {0, 0, local.z};
    float nx = local.x / (local.z * t * aspect()), ny = local.y / (local.z * t);
    return {(nx + 1) * 0.5f * float(e.screenWidth()), (ny + 1) * 0.5f * float(e.screenHeight()), local.z};
}

glm::mat4 Camera::viewMatrixGL() const {
    glm::mat4 world =
        glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // The mirror is leftmost, so it acts last and turns +z forward into OpenGL's -z.
    return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrixGL() const {
    return glm::perspective(fieldOfView * kDegToRad, aspect(), nearClip, farClip);
}

}  // namespace rubble
