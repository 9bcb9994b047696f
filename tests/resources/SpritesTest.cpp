// The committed pictures in resources/sprites/: present under the names the painter looks up, well-formed and
// drawn as the widgets that use them expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace rubble {
namespace {

constexpr int kSize = 160;  // the size spritegen writes (kPictureSize)

// Only names listed here are checked, so a new picture needs an entry to be covered.
const std::vector<std::string> kExpectedPictures = {
    // weapon previews, in weapon-table order
    "smallBall", "mediumBall", "bigBall", "smallBomb", "mediumBomb", "bigBomb", "bouncingBall", "capsule",
    "rocket", "fireball", "shuriken", "earthquake", "pivot",
    // icons
    "arrowLeft", "arrowRight", "undo", "detonate", "extinguish", "menu", "resume", "settings", "bulldozer",
    "restart", "quit", "backToEditor", "autoMoveOn", "autoMoveOff", "camera",
    // widget parts
    "buttonBackground", "panelBackground", "joystickRing", "joystickKnob", "sliderTrack", "sliderHandle",
    "toggleOn", "toggleOff",
    // the level menu's filter button
    "filterAdLevels", "filterFreeLevels"};

std::string picturePath(const std::string& name) {
    return std::string(RUBBLE_RESOURCE_DIR) + "/sprites/" + name + ".png";
}

// A file that cannot be opened gives an empty vector rather than an error, so callers have to look
// at the size or at the decoded result.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Each byte is widened before the shift, since a byte of 128 or more shifted by 24 would not
    // fit a signed int. The bytes 0, 0, 0, 160 give 160. Four bytes must exist from the given
    // offset.
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

// Decoded RGBA pixels, row by row from the top.
struct Picture {
    // Either empty, when decoding failed or the size was wrong, or exactly 160 * 160 * 4 = 102400
    // bytes. at() does no bounds check.
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const {
        // Four bytes per pixel: at(1, 2) starts at byte (2 * 160 + 1) * 4 = 1284.
        return &rgba[(std::size_t(y) * kSize + std::size_t(x)) * 4];
    }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

Picture decode(const std::vector<std::uint8_t>& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file holds, so a picture without
    // alpha would still decode. That is why the colour type is checked in the file's header
    // instead.
    stbi_uc* pixels = stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 4);
    Picture picture;
    // The pixels are copied only at the expected size, and before the decoder's buffer is freed
    // below.
    if (pixels && width == kSize && height == kSize) picture.rgba.assign(pixels, pixels + kSize * kSize * 4);
    stbi_image_free(pixels);
    return picture;
}

Picture load(const std::string& name) {
    return decode(readFile(picturePath(name)));
}

// Average of (max channel - min channel) over clearly visible pixels: how colourful a picture is.
double meanSaturation(const Picture& p) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* px = p.at(x, y);
            // Mostly transparent pixels are skipped, as their stored colour hardly shows and would
            // distort the average.
            if (px[3] < 128) continue;
            // A pixel of (200, 150, 100) adds 100 and a grey one adds 0, so the result lies
            // between 0 and 255.
            sum += std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]});
            ++count;
        }
    }
    // With no visible pixel the result is 0 instead of a division by zero.
    return count ? sum / count : 0;
}

TEST(Sprites, EveryPictureIsASquareRgbaPngWithContentAndTransparentCorners) {
    const std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const std::string& name : kExpectedPictures) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> file = readFile(picturePath(name));
        // 33 bytes cover the 8-byte signature and the whole 25-byte header chunk, so the fixed
        // offsets read below stay inside the file.
        ASSERT_GE(file.size(), 33u) << "missing or truncated: " << picturePath(name);
        EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
        // After the signature come 4 bytes of chunk length, which puts the chunk type at 12, the
        // width at 16, the height at 20, the bit depth at 24 and the colour type at 25.
        EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
        EXPECT_EQ(bigEndian32(file, 16), std::uint32_t(kSize));
        EXPECT_EQ(bigEndian32(file, 20), std::uint32_t(kSize));
        EXPECT_EQ(file[24], 8) << "bit depth";
        EXPECT_EQ(file[25], 6) << "colour type must be RGBA";
        EXPECT_LT(file.size(), 100u * 1024u) << "pictures should stay small";

        const Picture picture = decode(file);
        ASSERT_FALSE(picture.rgba.empty()) << "does not decode at its size";
        int visible = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) visible += picture.alpha(x, y) >= 64;
        // At least a twentieth of the picture, 25600 / 20 = 1280 pixels, must have an alpha of 64
        // or more.
        EXPECT_GE(visible, kSize * kSize / 20) << "too little is drawn";
        for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
            EXPECT_EQ(picture.alpha(x, y), 0) << "corner " << x << "," << y << " is not transparent";
        }
    }
}

TEST(Sprites, NoTwoPicturesAreTheSame) {
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const std::string& name : kExpectedPictures) {
        Picture picture = load(name);
        ASSERT_FALSE(picture.rgba.empty()) << name;
        // The decoded pixels are the key, so two files that are compressed differently but look
        // the same still collide. On a collision emplace keeps the first entry, whose name the
        // message then reports.
        const auto [it, inserted] = seen.emplace(std::move(picture.rgba), name);
        EXPECT_TRUE(inserted) << name << " has the same pixels as " << it->second;
    }
}

TEST(Sprites, TintedPartsAreNeutralWhiteAndThePanelIsTranslucent) {
    // The painter multiplies these by a colour, so any hue of their own would shift the tint.
    for (const std::string name : {"buttonBackground", "panelBackground", "sliderTrack"}) {
        SCOPED_TRACE(name);
        const Picture picture = load(name);
        ASSERT_FALSE(picture.rgba.empty());
        EXPECT_LE(meanSaturation(picture), 2.0);
        const std::uint8_t* middle = picture.at(kSize / 2, kSize / 2);
        // Low saturation alone would also accept grey or black, so the darkest channel of the
        // middle pixel must be bright as well.
        EXPECT_GE(std::min({middle[0], middle[1], middle[2]}), 200) << "the middle is not white";
    }
    const Picture panel = load("panelBackground");
    ASSERT_FALSE(panel.rgba.empty());
    EXPECT_GT(panel.alpha(kSize / 2, kSize / 2), 64);
    EXPECT_LT(panel.alpha(kSize / 2, kSize / 2), 255) << "the panel must let the scene show through";
}

TEST(Sprites, LitStatesAreMoreColourfulThanDimmedOnes) {
    for (auto [lit, dimmed] : {std::pair{"autoMoveOn", "autoMoveOff"}, {"toggleOn", "toggleOff"}}) {
        SCOPED_TRACE(lit);
        // The lit picture must lead by more than 30 on the 0 to 255 scale, so a slight difference
        // in hue is not enough.
        EXPECT_GT(meanSaturation(load(lit)), meanSaturation(load(dimmed)) + 30.0);
    }
}

}  // namespace
}  // namespace rubble
