// Renders small scenes offscreen with Mesa's software renderer and checks what the pixels show.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/render/ParticlePass.h"
#include "app/render/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/templates/SkyPresets.h"
#include "tests/app/render/FailurePictures.h"
#include "tests/app/render/OffscreenGl.h"

namespace rubble {
namespace {

// Draws a small scene through the real renderer into a framebuffer, reads it back and compares
// single pixels or the renderer's statistics with what the scene must give. SetUp opens the
// context first, since the framebuffer and the renderer both need it, and then fills the engine
// with a camera, a sun, a plain sky and a ground. A test adds its pieces with addRenderer, calls
// render for each picture and uses pixelOf to find where a world point appears. The last test
// needs no scene and only builds the shaders for OpenGL ES.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Rgb {
    int r, g, b;
};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        // A skip, like a failed assertion below, leaves SetUp at once and the test body does not
        // run, so no test meets the null camera_ and light_.
        if (!gl_.open(GlApi::Core33, reason)) GTEST_SKIP() << "no OpenGL context can be created: " << reason;
        framebuffer_ = gl_.makeFramebuffer(kWidth, kHeight);
        std::string error;
        ASSERT_TRUE(renderer_.init(GlslDialect::Desktop330, error)) << error;
        installStandardSystems(engine_);
        // The engine's screen has the framebuffer's size, so that the camera's screen points can
        // be used directly as pixel positions.
        engine_.setScreenSize(kWidth, kHeight);

        GameObject& cam = engine_.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 4, -8});
        // The camera looks 4 down over 8 forward, a pitch of about 26.6 degrees, which puts the
        // world origin in the middle of the picture.
        cam.transform().setRotation(fromEuler(std::atan2(4.0f, 8.0f) * kRadToDeg, 0, 0));
        camera_ = &cam.addComponent<Camera>();

        GameObject& sun = engine_.createObject("Sun");
        sun.transform().setRotation(fromEuler(90, 0, 0));  // straight down
        light_ = &sun.addComponent<Light>();
        light_->color = {1, 1, 1, 1};

        // A sky of one colour above the horizon, without sun or clouds, so its pixels are known exactly.
        auto sky = makeSkyMaterial(SkyPreset::ClearDay);
        sky->setColor("_SkyTop", kSky);
        sky->setColor("_SkyHorizon", kSky);
        sky->setColor("_Sun", {1, 1, 1, 0});
        sky->setColor(kSkyClouds, {1, 1, 1, 0});
        RenderSettings::of(engine_).skybox = sky;

        ground_ = std::make_shared<Material>("ground", Color{0.8f, 0.8f, 0.8f, 1});
        addRenderer("Ground", MeshKind::Plane, {0, 0, 0}, {2, 1, 2}, ground_);
    }

    MeshRenderer& addRenderer(const char* name, MeshKind mesh, Vec3 position, Vec3 scale,
                              std::shared_ptr<Material> material) {
        GameObject& o = engine_.createObject(name);
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        return o.addComponent<MeshRenderer>(mesh, std::move(material));
    }

    // Can be called several times in a test: each picture is kept under its own number, render-0,
    // render-1 and so on, as a copy besides the one returned.
    PixelImage render() {
        renderer_.render(engine_, {framebuffer_, kWidth, kHeight});
        PixelImage image = readFramebuffer(framebuffer_, kWidth, kHeight);
        pictures_.keep("render-" + std::to_string(renders_++), image);  // for a look when a check fails
        return image;
    }

    // The pixel shows whatever is nearest to the camera on the line to the point, so the point
    // must be in view and on a surface that faces the camera.
    Rgb pixelOf(const PixelImage& image, Vec3 world) {
        Vec3 s = camera_->worldToScreenPoint(world);
        return pixelAt(image, int(s.x), int(s.y));
    }
    // Row 0 is the bottom of the picture: the tests read the sky near kHeight and the land below
    // the horizon at row 1.
    static Rgb pixelAt(const PixelImage& image, int x, int y) {
        const uint8_t* p = image.at(x, y);
        return {p[0], p[1], p[2]};
    }

    static constexpr Color kSky{0.2f, 0.5f, 0.9f, 1};
    // Members are destroyed in reverse order, so the renderer goes while the context in gl_ is
    // still open. Keep gl_ declared before renderer_.
    testing::OffscreenGl gl_;
    GLuint framebuffer_ = 0;
    SceneRenderer renderer_;
    Engine engine_;
    // Both point to components that live in engine_; they are not owned here.
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    std::shared_ptr<Material> ground_;
    int renders_ = 0;
    testing::FailurePictures pictures_;
};

TEST_F(RenderTest, SkyAtTheTopLitRedBoxAtTheCentreAndAPlainBlackBoxReadsBlack) {
    addRenderer("Red", MeshKind::Box, {0, 0.5f, 0}, {1, 1, 1},
                std::make_shared<Material>("red", Color{1, 0, 0, 1}));
    auto black = std::make_shared<Material>("burnt", Color{0, 0, 0, 1});
    addRenderer("Black", MeshKind::Box, {2.5f, 0.5f, 0}, {1, 1, 1}, black);
    PixelImage image = render();

    Rgb top = pixelAt(image, kWidth / 2, kHeight - 2);
    // kSky in bytes: 0.2 * 255 = 51, 0.5 * 255 = 127.5 and 0.9 * 255 = 229.5, with 3 levels of
    // leeway for rounding.
    EXPECT_NEAR(top.r, 51, 3);
    EXPECT_NEAR(top.g, 128, 3);
    EXPECT_NEAR(top.b, 230, 3);

    Rgb centre = pixelOf(image, {0, 1.0f, 0});  // the lit top face
    EXPECT_GT(centre.r, 180);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);

    Rgb front = pixelOf(image, {0, 0.5f, -0.5f});  // the face turned away from the sun, lit by ambient only
    EXPECT_GT(front.r, 30);
    // The shaded face may be dim but must stay clearly red, so its colour is tested as a ratio and
    // not as a fixed value.
    EXPECT_GT(front.r, 4 * std::max(front.g, front.b));

    // The top face in full sun and the front face in ambient light must both stay black: neither
    // light may add anything visible to a black plain material.
    for (Vec3 p : {Vec3(2.5f, 1.0f, 0), Vec3(2.5f, 0.5f, -0.5f)}) {
        Rgb burnt = pixelOf(image, p);
        EXPECT_LE(std::max({burnt.r, burnt.g, burnt.b}), 6) << "at " << p.x << "," << p.y << "," << p.z;
    }
}

// With the haze on, a far box fades into the horizon colour and the sky below the horizon shows it too;
// without, the box keeps its colour and the sky below the horizon is its darker ground.
TEST_F(RenderTest, TheHazeFadesFarLandIntoTheHorizonAndTheSkyBelowItMeetsIt) {
    const Color horizon{0.7f, 0.8f, 0.95f, 1};
    RenderSettings& look = RenderSettings::of(engine_);
    look.skybox->setColor("_SkyHorizon", horizon);
    look.skybox->setColor("_Ground", {0.2f, 0.15f, 0.1f, 1});
    look.fogDensity = 0.0022f;
    look.fogColor = {1, 0, 0, 1};  // not used while the haze follows the sky
    addRenderer("Far", MeshKind::Box, {0, 0, 700}, {400, 20, 40},
                std::make_shared<Material>("land", Color{0.1f, 0.5f, 0.1f, 1}));
    // Without the ground plane only the far box and the sky are left to be seen.
    engine_.find("Ground")->setActive(false);
    camera_->transform().setPosition({0, 4, 0});
    camera_->transform().setRotation(fromEuler(2, 0, 0));  // just below the horizon
    // Compares channel by channel with a wide tolerance. The horizon's red is about 178 of 255 and
    // the land's own red about 25, so the two cannot be mistaken for each other.
    auto near = [](Rgb p, Color c) {
        return std::abs(p.r - c.x * 255) < 35 && std::abs(p.g - c.y * 255) < 35 &&
               std::abs(p.b - c.z * 255) < 35;
    };
    for (bool haze : {false, true}) {
        look.fogIntoHorizon = haze;
        PixelImage image = render();
        // The box is 40 deep around z 700, so its near face stands at 680.
        const Rgb far = pixelOf(image, {0, 0, 680});
        const Rgb belowPastIt = pixelAt(image, 2, 1);  // past the box's end, under the horizon
        // Comparing with haze checks both directions: the colours must meet when it is on and must
        // differ when it is off.
        EXPECT_EQ(near(far, horizon), haze) << far.r << " " << far.g << " " << far.b;
        EXPECT_EQ(near(belowPastIt, horizon), haze)
            << belowPastIt.r << " " << belowPastIt.g << " " << belowPastIt.b;
    }
}

TEST_F(RenderTest, KeywordsGiveBlackItsDetailAndShineBack) {
    // The same black colour with metallic shine on catches the sun; with both keywords off it cannot.
    auto shiny = std::make_shared<Material>("shiny", Color{0, 0, 0, 1});
    shiny->enableKeyword(Material::kMetallicGlossMap);
    shiny->enableKeyword(Material::kNormalMap);
    shiny->metallic = 0.2f;
    shiny->smoothness = 0.9f;
    addRenderer("Shiny", MeshKind::Sphere, {0, 1, 0}, {2, 2, 2}, shiny);
    PixelImage withShine = render();
    shiny->disableKeyword(Material::kMetallicGlossMap);
    shiny->disableKeyword(Material::kNormalMap);
    PixelImage matte = render();

    int brightestShiny = 0, brightestMatte = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Vec3 s = camera_->worldToScreenPoint({0, 1, 0});
            // The sphere has radius 1 around this centre. The brightest pixel near the centre is
            // taken because the place of the highlight depends on the angles of sun and camera.
            if (std::hypot(float(x) - s.x, float(y) - s.y) > 12) continue;  // inside the sphere's outline
            brightestShiny = std::max(brightestShiny, int(withShine.at(x, y)[0]));
            brightestMatte = std::max(brightestMatte, int(matte.at(x, y)[0]));
        }
    EXPECT_GT(brightestShiny, 40);
    EXPECT_LE(brightestMatte, 6);
}

TEST_F(RenderTest, ShadowsDarkenTheGroundUnderAFloatingBoxOnlyWhenSwitchedOn) {
    addRenderer("Floating", MeshKind::Box, {0, 2, 0}, {1.5f, 0.5f, 1.5f},
                std::make_shared<Material>("wood", Color{0.6f, 0.4f, 0.2f, 1}));
    struct Case {
        LightShadows mode;
        bool dark;
    };
    for (Case c :
         {Case{LightShadows::None, false}, Case{LightShadows::Hard, true}, Case{LightShadows::Soft, true}}) {
        light_->shadows = c.mode;
        PixelImage image = render();
        // The sun shines straight down and the box reaches 0.75 to each side, so this point is in
        // its shadow while x 3 is in the open. The camera sees it beneath the box: its line of
        // sight passes the box's lower side, at height 1.75, near z -3.6, well in front of the
        // box.
        Rgb under = pixelOf(image, {0, 0, -0.2f});
        Rgb open = pixelOf(image, {3, 0, -0.2f});
        if (c.dark)
            EXPECT_LT(under.g + 40, open.g) << "mode " << int(c.mode);
        else
            EXPECT_NEAR(under.g, open.g, 4) << "mode " << int(c.mode);
        EXPECT_EQ(renderer_.stats().shadows, c.mode != LightShadows::None);
    }
}

TEST_F(RenderTest, SixHundredPiecesInTowersCostAFewDrawCalls) {
    std::vector<std::shared_ptr<Material>> materials;
    // The two conditions yield all four keyword combinations: 0 has shine only, 1 and 5 detail
    // only, 3 both, 2 and 4 none.
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<Material>("m" + std::to_string(i),
                                            Color{0.2f + 0.13f * float(i), 0.5f, 0.4f, 1});
        if (i % 2) m->enableKeyword(Material::kNormalMap);
        if (i % 3 == 0) m->enableKeyword(Material::kMetallicGlossMap);
        materials.push_back(m);
    }
    // A tower has 20 levels, so the mesh repeats every 5 pieces and the material every 6. Any 30
    // pieces in a row therefore hold each pairing of mesh and material.
    auto build = [&](int towers) {
        int pieces = 0;
        for (int tower = 0; tower < towers; ++tower)
            for (int level = 0; level < 20; ++level, ++pieces)
                addRenderer("piece", level % 5 == 4 ? MeshKind::Cylinder : MeshKind::Box,
                            {float(tower % 6) * 1.5f - 4, 0.5f + float(level), float(tower / 6) * 1.5f},
                            {1, 1, 1}, materials[std::size_t(pieces) % materials.size()]);
    };
    // Three towers, 60 pieces, already show all the pairings, so the 540 pieces added later bring
    // no new kind of batch and the draw calls must stay equal.
    build(3);
    render();
    // Copied as a number, because the next render changes the statistics.
    const int fewPieces = renderer_.stats().drawCalls;
    build(27);
    render();
    const RenderStats& stats = renderer_.stats();
    EXPECT_EQ(stats.instances, 600u + 1u);
    // Two meshes in four shading variants, each once for the shadow map and once for the screen, the
    // ground and the sky: the count depends on the kinds of pieces, not on how many there are.
    EXPECT_EQ(stats.drawCalls, fewPieces);
    EXPECT_LE(stats.drawCalls, 2 * 4 * 2 + 2);
}

TEST_F(RenderTest, ParticlesGlowAtTheirSystemOnlyWhileShownAndFreezeWhilePaused) {
    GameObject& fx = engine_.createObject("Flash");
    fx.transform().setPosition({0, 2, 0});
    ParticleSystem& ps = fx.addComponent<ParticleSystem>();
    ps.burstCount = 40;
    ps.emissionRate = 0;
    // With no steady emission and no speed, the particles come from the burst alone and stay at
    // the system's position, where the pixel is read.
    ps.startSpeed = 0;
    ps.startSize = 1.5f;
    // Outlasts the one second simulated below, so the burst is still alive when it is drawn.
    ps.startLifetime = 5;
    ps.startColor = ps.endColor = {1, 0.5f, 0, 1};
    ps.blend = ParticleBlend::Additive;
    const Vec3 at = fx.transform().position();

    // Additive light needs room below 255: over a ground of 0.8, about 204, red could rise by only
    // 51, less than the 60 asked for below.
    ground_->color = {0.1f, 0.1f, 0.1f, 1};
    PixelImage before = render();
    simulateVisibleParticles(engine_, 0.5f);  // the burst
    simulateVisibleParticles(engine_, 0.5f);  // past the fade-in
    const std::size_t alive = ps.particles().size();
    ASSERT_GT(alive, 0u);
    const float age = ps.particles().front().age;
    simulateVisibleParticles(engine_, 0.0f);  // a paused game: nothing moves or ages
    EXPECT_EQ(ps.particles().size(), alive);
    // Exact equality is meant: a step of zero may not change the age at all.
    EXPECT_EQ(ps.particles().front().age, age);

    PixelImage shown = render();
    Rgb sky = pixelOf(before, at), glow = pixelOf(shown, at);
    EXPECT_GT(glow.r, sky.r + 60) << "additive particles brighten what is behind them";
    EXPECT_EQ(renderer_.stats().particles, alive);

    // Nothing is simulated after this, so the particles still exist and the count of 0 shows that
    // an inactive system is not drawn.
    fx.setActive(false);
    render();
    EXPECT_EQ(renderer_.stats().particles, 0u);
}

TEST(ShaderDialect, EveryProgramCompilesAsGlslEs300) {
    testing::OffscreenGl gl;
    std::string reason;
    if (!gl.open(GlApi::Es30, reason)) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created: " << reason;
    for (const ShaderSourcePair& src : allShaders(GlslDialect::Es300)) {
        ShaderProgram program;
        std::string error;
        // An expectation and not an assertion, so one program that does not build does not keep
        // the rest from being tried. Each program is destroyed at the end of its turn, while the
        // context is still open.
        EXPECT_TRUE(program.build(src.name, src.vertex, src.fragment, error)) << error;
    }
}

}  // namespace
}  // namespace rubble
