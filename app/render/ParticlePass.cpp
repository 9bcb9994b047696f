/*
 * Draws particle systems as instanced quads that share one soft round sprite. create() sets up the
 * GL objects first; draw() then orders the visible systems from far to near, fills scratch_ with
 * one system's instances at a time, and uploads and draws them between beginPass() and endPass().
 * warmUp() takes the same path with a single instance of no size. Simulation is separate:
 * simulateVisibleParticles() needs no GL.
 */
#include "app/render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "app/render/ShaderSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace rubble {

namespace {

constexpr int kSpriteSize = 64;

std::vector<unsigned char> softDiscPixels() {
    std::vector<unsigned char> pixels(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            // Samples at texel centres, which keeps the disc symmetrical: x = 0 gives -0.984 and x
            // = 63 gives 0.984. In the corners the falloff would drop to about -0.94, hence the
            // clamp.
            float dx = (float(x) + 0.5f) / kSpriteSize * 2 - 1, dy = (float(y) + 0.5f) / kSpriteSize * 2 - 1;
            float falloff = std::max(0.0f, 1 - (dx * dx + dy * dy));
            // Squaring softens the fade at the rim: at half the radius the falloff is 0.75, stored
            // as 0.5625 * 255, which rounds to 143.
            pixels[std::size_t(y * kSpriteSize + x)] = (unsigned char)(std::lround(falloff * falloff * 255));
        }
    return pixels;
}

}  // namespace

void simulateVisibleParticles(Engine& engine, float dt) {
    for (ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>())
        if (ps->enabled() && !ps->hidden()) ps->simulate(dt);
}

// Swings between 0.65 and 1.35: with a period of 2, a play time of 0.5 gives sin(pi / 2) = 1 and
// so 1.35. A period of zero or less means no pulse and is kept out of the division.
float particlePulseScale(const ParticleSystem& system) {
    if (system.pulsePeriod <= 0) return 1.0f;
    return 1.0f + 0.35f * std::sin(2 * kPi * system.playTime() / system.pulsePeriod);
}

ParticlePass::~ParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
}

// Keeps only the address of `program`, so the program must outlive later draws; the destructor
// does not free it.
bool ParticlePass::create(ShaderProgram& program) {
    program_ = &program;
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(attrib::kParticleCorner);
    glVertexAttribPointer(attrib::kParticleCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // An attribute pointer remembers the buffer bound when it is set, so this bind must come
    // before the three below. They stay valid when drawScratch() gives the same buffer new
    // storage.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(ParticleInstance);
    glEnableVertexAttribArray(attrib::kParticleCentre);
    glVertexAttribPointer(attrib::kParticleCentre, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, centre)));
    glEnableVertexAttribArray(attrib::kParticleColor);
    glVertexAttribPointer(attrib::kParticleColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    glEnableVertexAttribArray(attrib::kParticleSpin);
    glVertexAttribPointer(attrib::kParticleSpin, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, spin)));
    for (int a : {attrib::kParticleCentre, attrib::kParticleColor, attrib::kParticleSpin})
        glVertexAttribDivisor(GLuint(a), 1);
    glBindVertexArray(0);

    std::vector<unsigned char> pixels = softDiscPixels();
    glGenTextures(1, &spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSpriteSize, kSpriteSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

int ParticlePass::draw(Engine& engine, const glm::mat4& view, const glm::mat4& projection,
                       Vec3 cameraPosition) {
    lastParticles_ = 0;
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* ps : engine.findObjectsOfType<ParticleSystem>())
        if (ps->enabled() && !ps->hidden() && !ps->particles().empty()) systems.push_back(ps);
    if (systems.empty()) return 0;
    auto distance2 = [&](Vec3 p) { return glm::dot(p - cameraPosition, p - cameraPosition); };
    std::sort(systems.begin(), systems.end(), [&](ParticleSystem* a, ParticleSystem* b) {
        return distance2(a->transform().position()) > distance2(b->transform().position());
    });

    beginPass(view, projection);
    int calls = 0;
    for (ParticleSystem* ps : systems) {
        const float pulse = particlePulseScale(*ps);
        const Vec3 origin = ps->transform().position();
        scratch_.clear();
        for (const Particle& p : ps->particles()) {
            Color c = ps->colorOf(p);
            if (c.w <= 0.002f) continue;
            // Scales positions about the system's origin: with the origin at 2, a particle at 4
            // and a pulse of 1.35 land at 2 + 2 * 1.35 = 4.7.
            Vec3 at = origin + (ps->drawnPosition(p) - origin) * pulse;
            scratch_.push_back({Vec4(at, ps->sizeOf(p) * pulse), c, p.spin});
        }
        if (scratch_.empty()) continue;
        // Alpha blending depends on the order, so far particles go first; additive sums do not,
        // which saves the sort.
        if (ps->blend == ParticleBlend::Alpha)
            std::sort(scratch_.begin(), scratch_.end(),
                      [&](const ParticleInstance& a, const ParticleInstance& b) {
                          return distance2(Vec3(a.centre)) > distance2(Vec3(b.centre));
                      });
        drawScratch(ps->blend == ParticleBlend::Additive);
        lastParticles_ += scratch_.size();
        ++calls;
    }
    endPass();
    return calls;
}

void ParticlePass::warmUp() {
    beginPass(glm::mat4(1), glm::mat4(1));
    scratch_.assign(1, ParticleInstance{Vec4(0), Color(0), 0});  // no size: nothing is drawn
    for (bool additive : {false, true}) drawScratch(additive);
    scratch_.clear();
    endPass();
}

void ParticlePass::beginPass(const glm::mat4& view, const glm::mat4& projection) {
    program_->use();
    program_->set("uView", view);
    program_->set("uProjection", projection);
    program_->set("uSprite", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    // With the function below a source alpha of 0 adds to the background and 1 replaces it, so
    // both blend modes can share it and only uAdditive changes between draws.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied colour
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
}

// Expects beginPass() to have bound the program and vertex array. glBufferData replaces the whole
// store, so a new upload does not disturb draws already issued; the 6 matches the corners in
// create().
void ParticlePass::drawScratch(bool additive) {
    program_->set("uAdditive", additive ? 1.0f : 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(ParticleInstance)), scratch_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(scratch_.size()));
}

// Blending goes off and depth writes come back, but culling stays off, so a later pass that needs
// it has to enable it.
void ParticlePass::endPass() {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace rubble
