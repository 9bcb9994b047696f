// The engine's UI model painted offscreen: each widget in its rectangle and look, parts of composite
// controls drawn once, hidden widgets not at all.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/ui/ImGuiLayer.h"
#include "app/ui/SpriteCache.h"
#include "app/ui/UiPainter.h"
#include "app/window/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/render/FailurePictures.h"
#include "tests/app/render/OffscreenGl.h"
#include "tests/engine/services/TestFolders.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble {
namespace {

// Half the reference size: a reference pixel is half a screen pixel.
constexpr int kWidth = 960;
// The framebuffer, the viewport, the Dear ImGui frame and the UI fixture all use this size. The
// factor 0.5 in the pixel lookup is written out separately, so a change of size has to be made
// there as well.
constexpr int kHeight = 540;
using Rgb = std::array<int, 3>;

// A test builds widgets in ui_, calls paint once they are complete, and compares single pixels of
// the returned image. The sprite folder starts with one PNG and one JPEG, so tests can name
// pictures that exist and pictures that do not.
class UiPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        // The context comes first because the framebuffer and the Dear ImGui layer are made in it.
        // A machine without OpenGL skips the tests instead of failing them.
        if (!gl_.open(GlApi::Core33, reason)) GTEST_SKIP() << "no OpenGL context can be created: " << reason;
        framebuffer_ = gl_.makeFramebuffer(kWidth, kHeight);
        ASSERT_TRUE(imgui_.init(gl_.window().sdlWindow(), gl_.window().glContext(), "#version 330 core",
                                ui_.engine.log()));
        folder_ = spriteFolder_.path();
        PixelImage cyan;
        cyan.width = cyan.height = 8;
        // The image is 8 by 8, so 64 pixels of four bytes are appended: red, green, blue and
        // alpha.
        for (int i = 0; i < 64; ++i) cyan.rgba.insert(cyan.rgba.end(), {0, 255, 255, 255});
        std::string error;
        ASSERT_TRUE(writePng(folder_ / "cyan.png", cyan, error)) << error;
        PixelImage magenta = cyan;
        // Steps from pixel to pixel, four bytes at a time, and turns cyan (0, 255, 255) into
        // magenta (255, 0, 255) by setting red and clearing green.
        for (std::size_t i = 0; i < magenta.rgba.size(); i += 4)
            magenta.rgba[i] = 255, magenta.rgba[i + 1] = 0;
        ASSERT_TRUE(writeJpeg(folder_ / "magenta.jpg", magenta, 88, error)) << error;
        sprites_ = std::make_unique<SpriteCache>(folder_, ui_.engine.log());
    }
    // The cache is released while the OpenGL context and the Dear ImGui layer still exist. After a
    // skipped SetUp the pointer is empty and the reset does nothing.
    void TearDown() override { sprites_.reset(); }

    // The painter only fills Dear ImGui's draw list; the drawing happens in endFrame. The
    // framebuffer must therefore be bound and cleared before that call and read after it. Clearing
    // to black makes (0, 0, 0) the sign that nothing was painted at a place.
    PixelImage paint() {
        UiPainter painter(*sprites_, imgui_.font());
        imgui_.beginFrame(kWidth, kHeight, PointerState{}, 1.0f / 60);
        painter.paint(ui_.engine, ImGui::GetBackgroundDrawList(), kHeight, PointerState{}, 0.0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        imgui_.endFrame();
        PixelImage image = readFramebuffer(framebuffer_, kWidth, kHeight);
        pictures_.keep("ui-" + std::to_string(paints_++), image);  // for a look when a check fails
        return image;
    }
    // Pixel at a reference point of the 1920x1080 layout (bottom-left origin).
    static Rgb at(const PixelImage& image, Vec2 reference) {
        // Reference point (300, 800) becomes pixel (150, 400). Rows are counted from the bottom,
        // as in the layout, so y is not flipped.
        const uint8_t* p = image.at(int(reference.x * 0.5f), int(reference.y * 0.5f));
        return {p[0], p[1], p[2]};
    }

    testing::OffscreenGl gl_;
    GLuint framebuffer_ = 0;
    test::UiFixture ui_{kWidth, kHeight};
    ImGuiLayer imgui_;
    testing_support::TempFolder spriteFolder_;
    std::filesystem::path folder_;
    int paints_ = 0;
    testing::FailurePictures pictures_;
    // Held by pointer because it needs the folder, which is known only in SetUp, and because
    // TearDown has to end it before the other members.
    std::unique_ptr<SpriteCache> sprites_;
};

TEST_F(UiPainterTest, ButtonsShowTheirPictureOrTintedFaceAndDimWhenNotInteractable) {
    GameObject& pictured = ui_.box("pictured", {300, 800}, {300, 200});
    pictured.addComponent<Button>();
    pictured.addComponent<Image>("cyan");
    GameObject& missing = ui_.box("missing", {800, 800}, {300, 200});
    missing.addComponent<Button>();
    // No picture of this name is in the folder, so the button falls back to a plain face in the
    // image's colour, here red.
    missing.addComponent<Image>("noSuchPicture", Color{1, 0, 0, 1});
    GameObject& off = ui_.box("off", {1300, 800}, {300, 200});
    off.addComponent<Button>().setInteractable(false);
    off.addComponent<Image>("", Color{1, 1, 1, 1});
    GameObject& hidden = ui_.box("hidden", {300, 300}, {300, 200});
    hidden.addComponent<Button>();
    hidden.setActive(false);

    PixelImage image = paint();
    EXPECT_EQ(at(image, {300, 800}), (Rgb{0, 255, 255}));
    EXPECT_EQ(at(image, {800, 800}), (Rgb{255, 0, 0}));
    // The button spans 650 to 950 across and 700 to 900 up. This point is 2 units inside its upper
    // left corner, where a square face would still be red.
    EXPECT_EQ(at(image, {652, 898}), (Rgb{0, 0, 0})) << "a plain face has rounded corners";
    Rgb dim = at(image, {1300, 800});
    // The face is white, so a reading near 115 instead of 255 comes from the dimming. The
    // tolerance of 4 leaves room for rounding in the blend.
    EXPECT_NEAR(dim[0], 115, 4);
    EXPECT_EQ(at(image, {300, 300}), (Rgb{0, 0, 0}));
}

// The menus' rendered pictures are JPEGs: a sprite without a PNG is read from its JPEG.
TEST_F(UiPainterTest, APictureWithoutAPngIsReadFromItsJpeg) {
    ui_.box("photo", {960, 540}, {300, 200}).addComponent<Image>("magenta");
    const PixelImage image = paint();
    const Rgb c = at(image, {960, 540});
    // JPEG compression loses some accuracy, so the channels are held to limits and not to exact
    // values.
    EXPECT_GT(c[0], 240);
    EXPECT_LT(c[1], 15);
    EXPECT_GT(c[2], 240);
}

// The caption on a button that cannot be pressed greys with it.
TEST_F(UiPainterTest, AButtonsCaptionDimsWithItsButton) {
    auto captioned = [&](const char* name, Vec2 centre, bool interactable) {
        GameObject& b = ui_.box(name, centre, {700, 300});
        b.addComponent<Button>().setInteractable(interactable);
        b.addComponent<Image>("", Color{0, 0, 0, 1});  // a black face, so that only the caption shows
        Text& t = ui_.box("Text", {0, 0}, {700, 300}, &b).addComponent<Text>("MMMM");
        // The caption is stretched over its parent button, so the position and size passed to box
        // above do not decide where it ends up.
        t.gameObject().getComponent<RectTransform>()->stretch();
        t.fontSize = 150;
        t.color = Color{1, 1, 1, 1};
        t.alignment = TextAlignment::MiddleCenter;
    };
    captioned("live", {500, 540}, true);
    captioned("off", {1400, 540}, false);
    PixelImage image = paint();
    // Finds the strongest red value in a strip. A step of 2 reference units visits every pixel,
    // and since the faces are black, any brightness found belongs to the caption's letters.
    auto brightest = [&](float fromX, float toX) {
        int most = 0;
        for (float x = fromX; x < toX; x += 2)
            for (float y = 420; y < 660; y += 2) most = std::max(most, int(at(image, {x, y})[0]));
        return most;
    };
    EXPECT_GT(brightest(200, 800), 230);
    const int dim = brightest(1100, 1700);
    // The lower limit shows that the greyed caption is still drawn, the upper one that it is
    // clearly darker than the live one.
    EXPECT_GT(dim, 60);
    EXPECT_LT(dim, 140);
}

TEST_F(UiPainterTest, ASliderDrawsItsOwnTrackInItsFillColourAndItsPartsAreNotDrawnAgain) {
    GameObject& root = ui_.box("slider", {960, 540}, {1000, 80});
    Slider& slider = root.addComponent<Slider>();
    slider.setValue(0.5f);
    GameObject& area = ui_.box("Fill Area", {0, 0}, {10, 10}, &root);
    // The fill part's own rectangle lies far from the slider: painting it there would be a fault.
    GameObject& fill = ui_.box("Fill", {-200, 500}, {200, 100}, &area);
    // The slider takes its fill colour from this image, two levels below it, though the image is
    // not painted as a widget of its own.
    fill.addComponent<Image>("", Color{0, 1, 0, 1});
    GameObject& label = ui_.box("caption", {960, 300}, {800, 160});
    Text& text = label.addComponent<Text>("Masse 1.0");
    text.fontSize = 90;
    text.color = {1, 1, 1, 1};
    text.alignment = TextAlignment::MiddleCenter;

    PixelImage image = paint();
    // The slider runs from 460 to 1460, so a value of one half puts the knob at 960. 600 lies in
    // the filled part and 1350 in the rest.
    EXPECT_EQ(at(image, {600, 540}), (Rgb{0, 255, 0}));      // filled part, left of the knob
    EXPECT_EQ(at(image, {960, 540}), (Rgb{255, 255, 255}));  // the knob at one half
    Rgb rest = at(image, {1350, 540});
    EXPECT_GT(rest[0], 150) << "the unfilled track is light, not the fill colour";
    // Nothing where the fill part's own rectangle is.
    const Rect fillRect = RectTransform::screenRectOf(fill);
    // The black pixel below proves something only if the fill part has an area, lies on the screen
    // and is clear of the slider, so these conditions are made sure of first.
    ASSERT_FALSE(fillRect.empty());
    ASSERT_TRUE(fillRect.min.x >= 0 && fillRect.min.y >= 0 && fillRect.max.x <= kWidth &&
                fillRect.max.y <= kHeight);
    const Rect sliderRect = RectTransform::screenRectOf(root);
    ASSERT_TRUE(fillRect.min.y > sliderRect.max.y || fillRect.max.y < sliderRect.min.y);
    // The rectangle is already in screen pixels, so the image is read directly; the lookup through
    // at would halve the position a second time.
    const uint8_t* p = image.at(int(fillRect.center().x), int(fillRect.center().y));
    EXPECT_EQ((Rgb{p[0], p[1], p[2]}), (Rgb{0, 0, 0}));

    // Samples a grid of 200 by 40 points around the caption and counts the bright ones. A caption
    // drawn much too small would not reach 100.
    int ink = 0;
    for (float x = 560; x < 1360; x += 4)
        for (float y = 220; y < 380; y += 4) ink += at(image, {x, y})[0] > 128;
    EXPECT_GT(ink, 100) << "the caption is drawn, at its size";
}

TEST_F(UiPainterTest, ASliderKnobTakesTheColourOfItsHandlePictureWhateverTheHandleIsCalled) {
    GameObject& root = ui_.box("slider", {960, 540}, {1000, 80});
    root.addComponent<Slider>().setValue(0.5f);
    GameObject& area = ui_.box("Handle Slide Area", {0, 0}, {0, 0}, &root);
    // The handle picture has no size of its own, so the red at the slider's middle can only come
    // from the knob taking over its colour.
    ui_.box("materialHandleSprite", {0, 0}, {0, 0}, &area).addComponent<Image>("", Color{1, 0, 0, 1});
    PixelImage image = paint();
    EXPECT_EQ(at(image, {960, 540}), (Rgb{255, 0, 0}));
}

// The interface is drawn without reading GL state back, so it cannot restore what it changed: it leaves the
// scissor test and blending off, and the next frame's clear covers the whole screen however the last draw
// was clipped.
TEST_F(UiPainterTest, DrawingTheInterfaceLeavesScissorAndBlendingOffForTheNextFrame) {
    ui_.box("small", {300, 300}, {100, 100}).addComponent<Image>("cyan");
    paint();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelImage cleared = readFramebuffer(framebuffer_, kWidth, kHeight);
    for (Vec2 corner : {Vec2(2, 2), Vec2(1916, 2), Vec2(2, 1076), Vec2(1916, 1076)})
        EXPECT_EQ(at(cleared, corner), (Rgb{255, 255, 255})) << corner.x << "," << corner.y;
}

}  // namespace
}  // namespace rubble
