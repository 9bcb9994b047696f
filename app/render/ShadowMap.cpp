/*
 * Fits an orthographic light view around the shadow casters and owns the depth texture and
 * framebuffer that view is drawn into. The fit makes no GL calls; the map's methods need a current
 * GL context, and create() must succeed before bindForWriting().
 */
#include "app/render/ShadowMap.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace rubble {

LightFrame fitLightFrame(Vec3 toLight, const Aabb& casterBounds, Vec3 focus, float maxRadius, int mapSize) {
    Vec3 centre = casterBounds.center();
    // Half the diagonal plus a 0.5 margin: a box of 2 x 4 x 4 has diagonal 6, so radius 3.5,
    // enough from any light direction.
    float radius = glm::length(casterBounds.size()) * 0.5f + 0.5f;
    if (radius > maxRadius) {
        centre = focus;
        radius = maxRadius;
    }
    Vec3 dir = glm::normalize(toLight);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // takes z as up.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The eye stands two radii out and the depth range is four, so the sphere fills its middle
    // half.
    glm::mat4 view = glm::lookAt(centre + dir * (radius * 2), centre, up);
    glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4);
    // Clip space [-1, 1] to texture space [0, 1].
    glm::mat4 bias = glm::translate(glm::mat4(1), Vec3(0.5f)) * glm::scale(glm::mat4(1), Vec3(0.5f));
    LightFrame frame;
    frame.viewProjection = projection * view;
    frame.shadowMatrix = bias * frame.viewProjection;
    frame.worldUnitsPerTexel = 2 * radius / float(std::max(mapSize, 1));
    return frame;
}

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
}

bool ShadowMap::create(int size) {
    size_ = size;
    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of reference <= stored depth, which GL_LINEAR then blends between
    // texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // With no colour attachment, drawing and reading colour must be off, or some desktop GL
    // versions report the framebuffer incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

// Changes the viewport too and clears nothing; the caller sets both up again for its next target.
void ShadowMap::bindForWriting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
}

}  // namespace rubble
