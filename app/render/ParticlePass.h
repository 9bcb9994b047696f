#pragma once
// Draws particle systems as soft camera-facing quads, one instanced draw call per system.
#include "app/render/Gl.h"

#include <cstddef>
#include <vector>

#include "app/render/ShaderProgram.h"

namespace rubble {

class Engine;
class ParticleSystem;

// Advances every visible particle system by `dt` seconds of game time (zero while the game is paused).
void simulateVisibleParticles(Engine& engine, float dt);

// The whole system's scale at a moment of its pulse (1 without a pulse).
float particlePulseScale(const ParticleSystem& system);

class ParticlePass {
  public:
    ~ParticlePass();
    bool create(ShaderProgram& program);
    // Returns the number of draw calls made.
    int draw(Engine& engine, const glm::mat4& view, const glm::mat4& projection, Vec3 cameraPosition);
    // One draw of nothing in each of the pass's states (SceneRenderer::warmUp).
    void warmUp();
    std::size_t lastParticleCount() const { return lastParticles_; }

  private:
    struct ParticleInstance {
        Vec4 centre;  // xyz, size
        Color color;
        float spin;
    };
    void beginPass(const glm::mat4& view, const glm::mat4& projection);
    void drawScratch(bool additive);  // the instances in scratch_, in one call
    void endPass();

    ShaderProgram* program_ = nullptr;
    GLuint vao_ = 0;
    GLuint cornerBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLuint spriteTexture_ = 0;
    std::vector<ParticleInstance> scratch_;
    std::size_t lastParticles_ = 0;
};

}  // namespace rubble
