#include "app/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterialKeys.h"

namespace rubble {

namespace {

constexpr float kMaxShadowRadius = 40.0f;
// Used when no light is enabled. The light colour is zero then, so this direction only places the
// sun in the sky.
const Vec3 kDefaultToSun = glm::normalize(Vec3(0.35f, 0.6f, -0.45f));

// The first enabled light in the engine's order lights the whole scene; further lights are
// ignored. Returns null when there is none, which callers must handle.
Light* activeLight(Engine& engine) {
    for (Light* l : engine.findObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

Vec3 rgb(Color c) {
    return Vec3(c);
}

}  // namespace

// What every standard program needs to know about the frame.
struct SceneRenderer::FrameLighting {
    glm::mat4 viewProjection{1};
    // Stays the identity in a frame without shadows. The vertex shader still multiplies by it, but
    // the programs built without a shadow filter do not read the result.
    glm::mat4 shadowMatrix{1};
    float shadowNormalOffset = 0;
    Vec3 toLight{0, 1, 0};
    Vec3 lightColor{0};
    Vec3 ambient{0};
    Vec3 skyColor{0};
    Vec3 cameraPosition{0};
    Vec3 fogColor{0};
    float fogDensity = 0;
};

SceneRenderer::SceneRenderer() = default;

// The OpenGL context must still be current here, for these two handles and for those the members
// release. Both handles are still zero if init stopped early.
SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Stops at the first failure. The buffer and the vertex array are created last, so a failed init
// leaves both handles at zero.
bool SceneRenderer::init(GlslDialect dialect, std::string& error) {
    auto build = [&](ShaderProgram& program, const ShaderSourcePair& src) {
        return program.build(src.name, src.vertex, src.fragment, error);
    };
    for (int v = 0; v < kSurfaceVariantCount; ++v)
        for (ShadowFilter f : {ShadowFilter::None, ShadowFilter::Hard, ShadowFilter::Soft})
            if (!build(standard(SurfaceVariant(v), f), standardShader(dialect, SurfaceVariant(v), f)))
                return false;
    // Bit 0 of the index turns stars on and bit 1 clouds, so entry 3 has both. drawSky computes
    // the same index.
    for (int i = 0; i < 4; ++i)
        if (!build(sky_[std::size_t(i)], skyShader(dialect, i & 1, i & 2))) return false;
    if (!build(shadowDepth_, shadowDepthShader(dialect)) || !build(particle_, particleShader(dialect)))
        return false;
    // The array position is the MeshKind value, which is how meshOf looks a mesh up.
    for (std::size_t i = 0; i < meshes_.size(); ++i) meshes_[i].upload(buildMesh(MeshKind(i)));
    for (int d = 0; d < kSphereDetails; ++d) spheres_[std::size_t(d)].upload(buildSphere(d));
    if (!shadowMap_.create(kShadowMapSize)) return error = "the shadow map framebuffer is incomplete", false;
    particles_.create(particle_);
    glGenBuffers(1, &instanceBuffer_);
    // A core profile draws nothing without a bound vertex array, even when the shader reads no
    // attributes, as in drawSky.
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void SceneRenderer::render(Engine& engine, const RenderTarget& target) {
    stats_ = {};
    RenderSettings& settings = RenderSettings::of(engine);
    const Material* sky =
        settings.skybox && settings.skybox->shader == "Skybox" ? settings.skybox.get() : nullptr;

    const Vec3 clearColor = sky ? rgb(sky->getColor("_SkyHorizon")) : rgb(settings.fogColor);
    auto bindTarget = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        glClearColor(clearColor.x, clearColor.y, clearColor.z, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    Camera* camera = Camera::rendering(engine);
    if (!camera || target.width <= 0 || target.height <= 0) return bindTarget();

    const Vec3 cameraPosition = camera->transform().position();
    glm::mat4 view = camera->viewMatrixGL();
    // An explosion's shake turns the drawn view a little about its own axes.
    if (const Vec2 shake = settings.viewShake(engine.time().time); shake != Vec2(0)) {
        const glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(shake.x), Vec3(1, 0, 0)) *
                               glm::rotate(glm::mat4(1), glm::radians(shake.y), Vec3(0, 1, 0));
        view = turn * view;
    }
    glm::mat4 projection = camera->projectionMatrixGL();
    // The target's own shape decides the aspect (a screenshot of another size, a test framebuffer).
    projection[0][0] = projection[1][1] * float(target.height) / float(target.width);

    const float pixelsPerUnit = projection[1][1] * float(target.height) / 2;
    const RenderBatches& batches = batcher_.collect(engine, cameraPosition, pixelsPerUnit);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batches.instances.size() * sizeof(InstanceData)),
                 batches.instances.data(), GL_STREAM_DRAW);

    Light* light = activeLight(engine);
    FrameLighting lighting;
    lighting.viewProjection = projection * view;
    lighting.toLight = light ? -glm::normalize(light->direction()) : kDefaultToSun;
    lighting.lightColor = light ? rgb(light->color) * light->intensity : Vec3(0);
    lighting.ambient = rgb(settings.ambient);
    lighting.skyColor = sky ? (rgb(sky->getColor("_SkyTop")) + rgb(sky->getColor("_SkyHorizon"))) * 0.5f
                            : rgb(settings.ambient);
    lighting.cameraPosition = cameraPosition;
    lighting.fogColor =
        sky && settings.fogIntoHorizon ? rgb(sky->getColor("_SkyHorizon")) : rgb(settings.fogColor);
    lighting.fogDensity = settings.fogDensity;

    const bool shadows = light && light->shadows != LightShadows::None && batches.anyCaster;
    const ShadowFilter filter =
        !shadows ? ShadowFilter::None
                 : (light->shadows == LightShadows::Hard ? ShadowFilter::Hard : ShadowFilter::Soft);
    if (shadows) {
        Vec3 focus = cameraPosition + camera->transform().forward() * 15.0f;
        LightFrame frame =
            fitLightFrame(lighting.toLight, batches.casterBounds, focus, kMaxShadowRadius, kShadowMapSize);
        lighting.shadowMatrix = frame.shadowMatrix;
        lighting.shadowNormalOffset = frame.worldUnitsPerTexel * 1.5f;
        drawShadowPass(batches, frame.viewProjection);
    }
    // The screen is cleared only after the shadow map is drawn: switching framebuffers with work
    // pending makes a software renderer finish that work first.
    bindTarget();
    drawLitPasses(batches, filter, lighting, sky, settings.fogIntoHorizon);
    stats_.drawCalls += particles_.draw(engine, view, projection, cameraPosition);
    stats_.particles = particles_.lastParticleCount();
    stats_.instances = batches.instances.size();
    stats_.shadows = shadows;
    leaveState();
}

void SceneRenderer::drawLitPasses(const RenderBatches& batches, ShadowFilter filter,
                                  const FrameLighting& lighting, const Material* sky, bool fogIntoHorizon) {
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
    drawBatches(batches, false, filter, lighting);

    if (sky)
        drawSky(*sky, lighting.viewProjection, lighting.cameraPosition, lighting.toLight, fogIntoHorizon);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(batches, true, filter, lighting);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// What the frame leaves behind for the interface, which draws next.
void SceneRenderer::leaveState() {
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SceneRenderer::warmUp(const RenderTarget& target, const std::vector<ShadowFilter>& filters) {
    if (filters.empty()) return;
    // One piece collapsed to a point, in every batch kind whose state differs: each surface, opaque and
    // blended, culled (a box) and seen from both sides (a plane).
    RenderBatches warm;
    warm.instances.push_back({glm::mat4(0), Color(0), Vec4(0)});
    for (int v = 0; v < kSurfaceVariantCount; ++v)
        for (bool transparent : {false, true})
            for (MeshKind mesh : {MeshKind::Box, MeshKind::Plane}) {
                RenderBatch b;
                b.mesh = mesh;
                b.surface = SurfaceVariant(v);
                b.transparent = transparent;
                b.castShadows = true;
                b.count = 1;
                warm.batches.push_back(b);
            }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(InstanceData)), warm.instances.data(), GL_STREAM_DRAW);
    drawShadowPass(warm, glm::mat4(1));

    // Into the target the frames draw to, whose formats a driver builds its programs for; a viewport of one
    // pixel keeps the sky's fill from costing a software renderer a whole screen each time (the frame drawn
    // next clears that pixel).
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, std::min(target.width, 1), std::min(target.height, 1));
    // Each of the four skies (stars, clouds), each of the filters at least once.
    const FrameLighting lighting;
    for (std::size_t i = 0; i < 4; ++i) {
        Material sky("warm-up", Color(1), "Skybox");
        sky.setColor(kSkyStars, Color(0, 0, 0, i & 1 ? 1 : 0));
        sky.setColor(kSkyClouds, Color(1, 1, 1, i & 2 ? 1 : 0));
        drawLitPasses(i < filters.size() ? warm : RenderBatches{}, filters[std::min(i, filters.size() - 1)],
                      lighting, &sky, false);
    }
    particles_.warmUp();
    leaveState();
    stats_ = {};
}

// Fills the shadow map with the depth of the casting batches as seen from the light. It changes
// the framebuffer, depth function and winding, which render sets again afterwards.
void SceneRenderer::drawShadowPass(const RenderBatches& batches, const glm::mat4& lightViewProjection) {
    shadowMap_.bindForWriting();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only the faces turned away from the sun go into the map: half the work, and lit faces never
    // shadow themselves. The light's view does not mirror, so outward faces wind anticlockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep faces, against speckled
    // self-shadowing.
    glPolygonOffset(1.5f, 2.0f);
    shadowDepth_.use();
    shadowDepth_.set("uLightViewProjection", lightViewProjection);
    for (const RenderBatch& b : batches.batches) {
        // A ground plane would fill the whole map and shades nothing: it has nothing below it.
        if (!b.castShadows || b.mesh == MeshKind::Plane) continue;
        // A ball is a few texels wide in the map: its coarsest sphere casts the same shadow.
        const GpuMesh& mesh = b.mesh == MeshKind::Sphere ? spheres_.back() : meshOf(b);
        mesh.drawInstanced(instanceBuffer_, b.first, b.count);
        ++stats_.drawCalls;
        // Shadow triangles count as well: 10 boxes of 12 triangles add 120 here and, when drawn in
        // view, their main pass adds its own.
        stats_.triangles += mesh.triangleCount() * b.count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

// Draws the batches of one pass in list order, so the sorting done by the batcher is kept within
// each batch.
void SceneRenderer::drawBatches(const RenderBatches& batches, bool transparent, ShadowFilter filter,
                                const FrameLighting& light) {
    for (const RenderBatch& b : batches.batches) {
        if (b.transparent != transparent) continue;
        // Uniforms belong to a program, and the next batch may use another one, so they are all
        // set again for each batch. Names that a variant does not use resolve to location -1,
        // which OpenGL ignores.
        ShaderProgram& program = standard(b.surface, filter);
        program.use();
        program.set("uViewProjection", light.viewProjection);
        program.set("uShadowMatrix", light.shadowMatrix);
        program.set("uShadowNormalOffset", light.shadowNormalOffset);
        program.set("uToLight", light.toLight);
        program.set("uLightColor", light.lightColor);
        program.set("uAmbient", light.ambient);
        program.set("uSkyColor", light.skyColor);
        program.set("uCameraPos", light.cameraPosition);
        // One texel in texture coordinates, 1/1024; the soft filter steps by it.
        program.set("uShadowTexel", Vec2(1.0f / kShadowMapSize));
        program.set("uFogColor", light.fogColor);
        program.set("uFogDensity", light.fogDensity);
        program.set("uShadowMap", 1);
        // Planes are seen from both sides.
        if (b.mesh == MeshKind::Plane)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        meshOf(b).drawInstanced(instanceBuffer_, b.first, b.count);
        ++stats_.drawCalls;
        stats_.triangles += meshOf(b).triangleCount() * b.count;
    }
}

const GpuMesh& SceneRenderer::meshOf(const RenderBatch& b) const {
    return b.mesh == MeshKind::Sphere ? spheres_[std::size_t(b.detail)] : meshes_[std::size_t(b.mesh)];
}

void SceneRenderer::drawSky(const Material& m, const glm::mat4& viewProjection, Vec3 cameraPosition,
                            Vec3 toSun, bool groundIsHorizon) {
    // Alpha carries the amount. The defaults have alpha 0, so a material without these keys gets
    // the cheaper program.
    const Color stars = m.getColor(kSkyStars, {0, 0, 0, 0});
    const Color clouds = m.getColor(kSkyClouds, {1, 1, 1, 0});
    // Stars alone give 1, clouds alone 2, both 3, the order in which init built the array.
    ShaderProgram& sky = sky_[std::size_t((stars.w > 0 ? 1 : 0) + (clouds.w > 0 ? 2 : 0))];
    sky.use();
    // Lets the vertex shader turn screen corners back into points on the far plane, and so into
    // view rays. A shaken view moves the sky along with the scene.
    sky.set("uInverseViewProjection", glm::inverse(viewProjection));
    sky.set("uCameraPos", cameraPosition);
    sky.set("uToSun", toSun);
    sky.set("uTop", rgb(m.getColor("_SkyTop", {0.2f, 0.4f, 0.8f, 1})));
    const Color horizon = m.getColor("_SkyHorizon", {0.7f, 0.8f, 0.9f, 1});
    sky.set("uHorizon", rgb(horizon));
    sky.set("uGround", groundIsHorizon ? rgb(horizon) : rgb(m.getColor("_Ground", {0.3f, 0.3f, 0.3f, 1})));
    sky.set("uSun", m.getColor("_Sun", {1, 1, 1, 1}));
    sky.set("uStars", stars);
    sky.set("uClouds", clouds);
    sky.set("uTint", rgb(m.color));
    // The triangle winds anticlockwise, which is a back face under the frame's clockwise rule and
    // would be culled. drawBatches sets culling again for each batch.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    // There is no vertex data: the shader derives the three corners from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

}  // namespace rubble
