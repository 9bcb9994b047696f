// The widget look drawn through Dear ImGui into an offscreen framebuffer, checked pixel by pixel.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

#include "app/ui/ImGuiLayer.h"
#include "app/ui/SpriteCache.h"
#include "app/ui/WidgetPainter.h"
#include "app/window/Screenshot.h"
#include "engine/core/Log.h"
#include "tests/app/render/FailurePictures.h"
#include "tests/app/render/OffscreenGl.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

// Draws buttons, pictures, text, a slider and a joystick into a 400 by 300 framebuffer and
// compares single pixels or ink counts with the expected look. Each test hands paint() a callable
// that issues widget calls; paint() wraps it in one ImGui frame, renders that over black and
// returns the pixels, which at() then samples in the same top-left coordinates the widgets were
// placed in. The sprite cache and the ImGui layer share one log, so tests can also check what a
// picture lookup reported.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

class WidgetPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        // The skip leaves SetUp at once and the test body does not run, so sprites_ stays null on
        // a machine without a context.
        if (!gl_.open(GlApi::Core33, reason)) GTEST_SKIP() << "no OpenGL context can be created: " << reason;
        framebuffer_ = gl_.makeFramebuffer(kWidth, kHeight);
        ASSERT_TRUE(
            imgui_.init(gl_.window().sdlWindow(), gl_.window().glContext(), "#version 330 core", log_));
        folder_ = spriteFolder_.path();
        sprites_ = std::make_unique<SpriteCache>(folder_, log_);
    }
    // Drops the cache while the context, ImGui layer and log still exist; after a skipped SetUp
    // the pointer is null and the reset does nothing.
    void TearDown() override { sprites_.reset(); }

    // Paints with `draw` over a black screen and reads the result back.
    template <class Draw>
    PixelImage paint(Draw draw) {
        // The frame must be open before its background draw list is fetched and filled.
        imgui_.beginFrame(kWidth, kHeight, PointerState{}, 1.0f / 60);
        WidgetPainter painter(ImGui::GetBackgroundDrawList(), imgui_.font());
        draw(painter);
        // The recorded shapes reach the framebuffer in endFrame(), so binding and clearing have to
        // come first; a later clear would wipe them.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        imgui_.endFrame();
        PixelImage image = readFramebuffer(framebuffer_, kWidth, kHeight);
        pictures_.keep("painter-" + std::to_string(paints_++), image);  // for a look when a check fails
        return image;
    }
    // Pixel in Dear ImGui's frame (top-left origin).
    static std::array<int, 3> at(const PixelImage& image, float x, float y) {
        // Image rows count from the bottom, so y is flipped: y = 0 reads row 299 and y = 299 reads
        // row 0.
        const uint8_t* p = image.at(int(x), kHeight - 1 - int(y));
        return {p[0], p[1], p[2]};
    }

    // Members are destroyed in reverse order, so the context and the log outlive the ImGui layer
    // that was given them.
    testing::OffscreenGl gl_;
    GLuint framebuffer_ = 0;
    Log log_;
    ImGuiLayer imgui_;
    testing_support::TempFolder spriteFolder_;
    std::filesystem::path folder_;
    // Starts at 0 for each test, since every test gets a new fixture; a test painting twice keeps
    // painter-0 and painter-1.
    int paints_ = 0;
    testing::FailurePictures pictures_;
    std::unique_ptr<SpriteCache> sprites_;
};

using Rgb = std::array<int, 3>;

TEST_F(WidgetPainterTest, ButtonsAndPlainPicturesAreRoundedShapesOfTheirColour) {
    const Box button{{20, 20}, {220, 100}};
    const Box missing{{250, 20}, {350, 120}};
    PixelImage image = paint([&](WidgetPainter& p) {
        p.button(button, nullptr, {1, 0.5f, 0, 1}, true, false);
        p.image(missing, sprites_->find("noSuchPicture"), {0, 0, 1, 1});
    });
    // The middle of the button; a half green channel is 0.5 * 255 = 127.5, which lands on 128.
    EXPECT_EQ(at(image, 120, 60), (Rgb{255, 128, 0}));
    EXPECT_EQ(at(image, 21, 21), (Rgb{0, 0, 0})) << "the corner is rounded off";
    EXPECT_EQ(at(image, 300, 70), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(image, 251, 21), (Rgb{0, 0, 0}));
    // An assert rather than an expect, because the next lines index the first entry.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log_.lines()[0].text.find("sprite 'noSuchPicture' not found"), std::string::npos);
    // Asked again, the missing picture is not reported again.
    sprites_->find("noSuchPicture");
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(WidgetPainterTest, APictureIsDrawnFromItsPngAndTinted) {
    PixelImage green;
    green.width = green.height = 4;
    for (int i = 0; i < 16; ++i) green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
    std::string error;
    ASSERT_TRUE(writePng(folder_ / "leaf.png", green, error)) << error;
    PixelImage image = paint([&](WidgetPainter& p) {
        p.image({{10, 10}, {110, 110}}, sprites_->find("leaf"), {1, 1, 1, 1});
        p.image({{200, 10}, {300, 110}}, sprites_->find("leaf"), {1, 1, 1, 0.5f});
    });
    EXPECT_EQ(at(image, 60, 60), (Rgb{0, 255, 0}));
    // Half-opaque green over the black clear leaves about half of 255.
    EXPECT_NEAR(at(image, 250, 60)[1], 128, 2);
    EXPECT_TRUE(log_.lines().empty());
    // A name that climbs out of the sprite folder is refused, not read.
    EXPECT_EQ(sprites_->find("../rubble-sprites/leaf"), nullptr);
    // The log was empty just before, so this one line comes from the refused name.
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(WidgetPainterTest, TextStaysInsideItsBoxAndFollowsItsAlignment) {
    const Box box{{50, 50}, {350, 150}};
    struct Case {
        Align horizontal;
        float expectLeft, expectRight;  // where ink must and must not be
    };
    // With Start, ink must appear at x below 120 and none from 281 on; End swaps the two zones.
    for (Case c : {Case{Align::Start, 60, 340}, Case{Align::End, 340, 60}}) {
        PixelImage image = paint([&](WidgetPainter& p) {
            p.text(box, "Niveau 7", 40, {1, 1, 1, 1}, c.horizontal, Align::Center);
        });
        int inkInside = 0, inkOutside = 0, inkNear = 0, inkFar = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Faint edge pixels with red of 60 or less do not count as ink.
                bool ink = at(image, float(x), float(y))[0] > 60;
                bool inside = x >= 50 && x < 350 && y >= 50 && y < 150;
                (inside ? inkInside : inkOutside) += ink;
                if (ink && std::abs(float(x) - c.expectLeft) < 60) ++inkNear;
                if (ink && std::abs(float(x) - c.expectRight) < 60) ++inkFar;
            }
        EXPECT_GT(inkInside, 100);
        EXPECT_EQ(inkOutside, 0);
        EXPECT_GT(inkNear, 20);
        EXPECT_EQ(inkFar, 0);
    }
}

TEST_F(WidgetPainterTest, SliderFillsUpToItsValueAndTheJoystickKnobFollowsTheAxes) {
    const Color track{0.5f, 0.5f, 0.5f, 1}, fill{1, 0, 0, 1};
    PixelImage image = paint([&](WidgetPainter& p) {
        // The track spans x 20 to 380, so one half puts the knob at 200, with 60 on the filled
        // side and 340 on the rest.
        p.slider({{20, 20}, {380, 60}}, 0.5f, false, false, track, fill, true);
        // Full deflection to the right moves the knob off the box centre (200, 200), so (260, 200)
        // is bright and the centre stays dark.
        p.joystick({{100, 100}, {300, 300}}, {1, 0});
    });
    EXPECT_EQ(at(image, 60, 40), (Rgb{255, 0, 0}));       // filled part
    EXPECT_EQ(at(image, 340, 40), (Rgb{128, 128, 128}));  // the rest of the track
    EXPECT_EQ(at(image, 200, 40), (Rgb{255, 255, 255}));  // the knob at one half
    Rgb knob = at(image, 260, 200), centre = at(image, 200, 200);
    EXPECT_GT(knob[0], 200);
    EXPECT_LT(centre[0], 100);
}

}  // namespace
}  // namespace rubble
