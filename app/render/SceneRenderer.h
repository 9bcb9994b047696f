#pragma once
// Draws a scene with OpenGL: the sun's shadow map, instanced pieces, the sky, transparent pieces and
// particles, into the window or into any framebuffer.
#include "app/render/Gl.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/render/GpuMesh.h"
#include "app/render/ParticlePass.h"
#include "app/render/RenderBatcher.h"
#include "app/render/ShaderProgram.h"
#include "app/render/ShaderSource.h"
#include "app/render/ShadowMap.h"

namespace rubble {

class Engine;

struct RenderTarget {
    GLuint framebuffer = 0;  // 0: the window
    int width = 0;
    int height = 0;
};

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;           // the scene's
    int interfaceDrawCalls = 0;  // the interface's (menus, pictures, text), counted by the window
    std::size_t instances = 0;
    std::size_t triangles = 0;
    std::size_t particles = 0;
    bool shadows = false;
};

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 core (or ES 3.0) context. On failure `error` says which program failed.
    bool init(GlslDialect dialect, std::string& error);
    void render(Engine& engine, const RenderTarget& target);
    // Draws nothing once with every program in every state a frame may use it in with one of `filters`,
    // into `target` (which the frame drawn next clears), so that the driver has built them all before play:
    // a driver may compile a program's code only at its first draw (a software one per blend state), which
    // would otherwise stall the frame that shows the first puff of dust or the first sky with stars. Each
    // program costs a software renderer tens of milliseconds, so only the filters that the lights use are
    // asked for.
    void warmUp(const RenderTarget& target, const std::vector<ShadowFilter>& filters);
    const RenderStats& stats() const { return stats_; }

    static constexpr int kShadowMapSize = 1024;

  private:
    void drawShadowPass(const RenderBatches& batches, const glm::mat4& lightViewProjection);
    struct FrameLighting;
    void drawBatches(const RenderBatches& batches, bool transparent, ShadowFilter filter,
                     const FrameLighting& light);
    // The opaque pieces, the sky (if any) and the transparent pieces, into the bound target.
    void drawLitPasses(const RenderBatches& batches, ShadowFilter filter, const FrameLighting& lighting,
                       const Material* sky, bool fogIntoHorizon);
    void leaveState();
    void drawSky(const Material& sky, const glm::mat4& viewProjection, Vec3 cameraPosition, Vec3 toSun,
                 bool groundIsHorizon);
    ShaderProgram& standard(SurfaceVariant surface, ShadowFilter filter) {
        return standard_[std::size_t(surface) * 3 + std::size_t(filter)];
    }

    std::array<ShaderProgram, kSurfaceVariantCount * 3> standard_;
    std::array<ShaderProgram, 4> sky_;  // by stars + 2 * clouds
    ShaderProgram shadowDepth_, particle_;
    const GpuMesh& meshOf(const RenderBatch& b) const;
    std::array<GpuMesh, std::size_t(MeshKind::Rocket) + 1> meshes_;
    std::array<GpuMesh, kSphereDetails> spheres_;  // finest first
    ShadowMap shadowMap_;
    ParticlePass particles_;
    RenderBatcher batcher_;
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    RenderStats stats_;
};

}  // namespace rubble
