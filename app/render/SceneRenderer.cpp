#include "app/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyPresets.h"

namespace rubble {

namespace {

constexpr float kMaxShadowRadius = 40.0f;
const Vec3 kDefaultToSun = glm::normalize(Vec3(0.35f, 0.6f, -0.45f));

Light* activeLight(Engine& engine) {
    for (Light* l : engine.findObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

Vec3 rgb(Color c) {
    return Vec3(c);
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::init(GlslDialect dialect, std::string& error) {
    struct Entry {
        ShaderKind kind;
        ShaderProgram* program;
    };
    for (Entry e : {Entry{ShaderKind::Standard, &standard_}, Entry{ShaderKind::ShadowDepth, &shadowDepth_},
                    Entry{ShaderKind::Sky, &sky_}, Entry{ShaderKind::Particle, &particle_}}) {
        ShaderSourcePair src = shaderSource(e.kind, dialect);
        if (!e.program->build(shaderName(e.kind), src.vertex, src.fragment, error)) return false;
    }
    for (std::size_t i = 0; i < meshes_.size(); ++i) meshes_[i].upload(buildMesh(MeshKind(i)));
    if (!shadowMap_.create(kShadowMapSize)) return error = "the shadow map framebuffer is incomplete", false;
    particles_.create(particle_);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void SceneRenderer::render(Engine& engine, const RenderTarget& target) {
    stats_ = {};
    RenderSettings& settings = RenderSettings::of(engine);
    const Material* sky =
        settings.skybox && settings.skybox->shader == "Skybox" ? settings.skybox.get() : nullptr;

    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    Vec3 clear = sky ? rgb(sky->getColor("_SkyHorizon")) : rgb(settings.fogColor);
    glClearColor(clear.x, clear.y, clear.z, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Camera* camera = Camera::rendering(engine);
    if (!camera || target.width <= 0 || target.height <= 0) return;

    const Vec3 cameraPosition = camera->transform().position();
    const glm::mat4 view = camera->viewMatrixGL();
    glm::mat4 projection = camera->projectionMatrixGL();
    // The target's own shape decides the aspect (a screenshot of another size, a test framebuffer).
    projection[0][0] = projection[1][1] * float(target.height) / float(target.width);
    const glm::mat4 viewProjection = projection * view;

    const RenderBatches& batches = batcher_.collect(engine, cameraPosition);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batches.instances.size() * sizeof(InstanceData)),
                 batches.instances.data(), GL_STREAM_DRAW);

    Light* light = activeLight(engine);
    const Vec3 toLight = light ? -glm::normalize(light->direction()) : kDefaultToSun;
    const bool shadows = light && light->shadows != LightShadows::None && batches.anyCaster;
    LightFrame lightFrame;
    if (shadows) {
        Vec3 focus = cameraPosition + camera->transform().forward() * 15.0f;
        lightFrame = fitLightFrame(toLight, batches.casterBounds, focus, kMaxShadowRadius, kShadowMapSize);
        drawShadowPass(batches, lightFrame.viewProjection);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
    }

    standard_.use();
    standard_.set("uViewProjection", viewProjection);
    standard_.set("uShadowMatrix", lightFrame.shadowMatrix);
    standard_.set("uShadowNormalOffset", lightFrame.worldUnitsPerTexel * 1.5f);
    standard_.set("uToLight", toLight);
    standard_.set("uLightColor", light ? rgb(light->color) * light->intensity : Vec3(0));
    standard_.set("uAmbient", rgb(settings.ambient));
    Vec3 skyColor = sky ? (rgb(sky->getColor("_SkyTop")) + rgb(sky->getColor("_SkyHorizon"))) * 0.5f
                        : rgb(settings.ambient);
    standard_.set("uSkyColor", skyColor);
    standard_.set("uCameraPos", cameraPosition);
    standard_.set("uShadowMode", !shadows ? 0 : (light->shadows == LightShadows::Hard ? 1 : 2));
    standard_.set("uShadowTexel", Vec2(1.0f / kShadowMapSize));
    standard_.set("uFogColor", rgb(settings.fogColor));
    standard_.set("uFogDensity", settings.fogDensity);
    standard_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's frame is left-handed; the view mirrors z, which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    drawBatches(batches, false);

    if (sky) drawSky(engine, viewProjection, cameraPosition, toLight);

    standard_.use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(batches, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    stats_.drawCalls += particles_.draw(engine, view, projection, cameraPosition);
    stats_.particles = particles_.lastParticleCount();
    stats_.instances = batches.instances.size();
    stats_.shadows = shadows;

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneRenderer::drawShadowPass(const RenderBatches& batches, const glm::mat4& lightViewProjection) {
    shadowMap_.bindForWriting();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowDepth_.use();
    shadowDepth_.set("uLightViewProjection", lightViewProjection);
    for (const RenderBatch& b : batches.batches) {
        if (!b.castShadows) continue;
        meshes_[std::size_t(b.mesh)].drawInstanced(instanceBuffer_, b.first, b.count);
        ++stats_.drawCalls;
        stats_.triangles += meshes_[std::size_t(b.mesh)].triangleCount() * b.count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawBatches(const RenderBatches& batches, bool transparent) {
    for (const RenderBatch& b : batches.batches) {
        if (b.transparent != transparent) continue;
        // Planes are seen from both sides.
        if (b.mesh == MeshKind::Plane)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        meshes_[std::size_t(b.mesh)].drawInstanced(instanceBuffer_, b.first, b.count);
        ++stats_.drawCalls;
        stats_.triangles += meshes_[std::size_t(b.mesh)].triangleCount() * b.count;
    }
}

void SceneRenderer::drawSky(Engine& engine, const glm::mat4& viewProjection, Vec3 cameraPosition,
                            Vec3 toSun) {
    const Material& m = *RenderSettings::of(engine).skybox;
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(viewProjection));
    sky_.set("uCameraPos", cameraPosition);
    sky_.set("uToSun", toSun);
    sky_.set("uTop", rgb(m.getColor("_SkyTop", {0.2f, 0.4f, 0.8f, 1})));
    sky_.set("uHorizon", rgb(m.getColor("_SkyHorizon", {0.7f, 0.8f, 0.9f, 1})));
    sky_.set("uGround", rgb(m.getColor("_Ground", {0.3f, 0.3f, 0.3f, 1})));
    sky_.set("uSun", m.getColor("_Sun", {1, 1, 1, 1}));
    sky_.set("uStars", m.getColor(kSkyStars, {0, 0, 0, 0}));
    sky_.set("uClouds", m.getColor(kSkyClouds, {1, 1, 1, 0}));
    sky_.set("uTint", rgb(m.color));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

}  // namespace rubble
