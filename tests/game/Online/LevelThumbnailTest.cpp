// A shared level's thumbnail: drawn from the level file with the game's pieces, encoded within the limits the
// server checks (its own ThumbnailCheck decides), and read back only when it is a small JPEG.
#include <gtest/gtest.h>

#include <fstream>

#include "game/Scripts/Online/Community/LevelThumbnail.h"
#include "game/Scripts/Online/Community/ThumbnailJpeg.h"
#include "server/ThumbnailCheck.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {
namespace {

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The colour at a fraction of the picture.
Vec3 pixelAt(const ThumbnailImage& image, float fx, float fy) {
    const std::size_t at = (std::size_t(fy * float(image.height - 1)) * std::size_t(image.width) +
                            std::size_t(fx * float(image.width - 1))) *
                           3;
    return Vec3(image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]) / 255.0f;
}

// A plain grey picture as the encoder writes it.
std::string greyJpeg(int width, int height) {
    return thumbnail::encodeJpeg(
               {width, height, std::vector<std::uint8_t>(std::size_t(width * height * 3), 128)})
        .value_or("");
}

class LevelThumbnail : public GameFixture {};

TEST_F(LevelThumbnail, EveryBuiltInLevelIsDrawnAndEncodedWithinTheServersLimits) {
    const ThumbnailLook look;
    for (const auto& entry : std::filesystem::directory_iterator(RUBBLE_RESOURCE_DIR "/levels")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = fileText(entry.path());
        const std::vector<ThumbnailPiece> pieces = thumbnail::levelPieces(engine.resources(), text);
        ASSERT_FALSE(pieces.empty());
        const ThumbnailImage image = thumbnail::render(pieces, look);
        ASSERT_EQ(image.width, thumbnail::kWidth);
        ASSERT_EQ(image.height, thumbnail::kHeight);
        // The camera frames the level: its middle shows a piece, neither the sky nor the ground.
        const Vec3 middle = pixelAt(image, 0.5f, 0.5f);
        EXPECT_GT(glm::distance(middle, Vec3(look.skyHorizon)), 0.05f);
        EXPECT_GT(glm::distance(middle, Vec3(look.ground) * 0.9f), 0.02f);
        // The top corner is sky: blue over all, where the ground is green.
        const Vec3 corner = pixelAt(image, 0.02f, 0.0f);
        EXPECT_GT(corner.z, corner.x);
        EXPECT_GT(corner.z, corner.y);

        const std::optional<std::string> jpeg = thumbnail::encodeJpeg(image);
        ASSERT_TRUE(jpeg);
        EXPECT_LE(jpeg->size(), server::kMaxThumbnailBytes);
        EXPECT_EQ(server::checkThumbnail(*jpeg), server::ThumbnailVerdict::Accepted);
        const auto decoded = thumbnail::decodeJpeg(*jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, image.width);
        EXPECT_EQ(decoded->height, image.height);
    }
}

TEST_F(LevelThumbnail, APictureTooBusyForTheBestQualityIsEncodedAtALowerOne) {
    // Noise compresses worst of all: the first qualities overflow 16 KiB, a lower one fits.
    ThumbnailImage noise{thumbnail::kWidth, thumbnail::kHeight, {}};
    std::uint32_t seed = 7;
    for (int i = 0; i < noise.width * noise.height * 3; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise.rgb.push_back(std::uint8_t(seed >> 24));
    }
    const auto jpeg = thumbnail::encodeJpeg(noise);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(server::checkThumbnail(*jpeg), server::ThumbnailVerdict::Accepted);

    // Larger than the server takes, or pixels that do not match the size: nothing.
    EXPECT_FALSE(thumbnail::encodeJpeg({300, 10, std::vector<std::uint8_t>(300 * 10 * 3)}));
    EXPECT_FALSE(thumbnail::encodeJpeg({10, 10, std::vector<std::uint8_t>(5)}));
    EXPECT_FALSE(thumbnail::encodeJpeg({}));
}

TEST_F(LevelThumbnail, LinesTheGameCannotPlaceAreLeftOutAndALevelOfNoneHasNoPicture) {
    const std::string text =
        "a_Rectangle(Clone)//0//0.5//0//0//0//0//1//1//1//b_Stone\n"
        "no_such_piece//0//0.5//0//0//0//0//1//1//1//b_Stone\n"
        "a_Rectangle(Clone)//1//x//0//0//0//0//1//1//1//b_Stone\n"
        "a_Rectangle(Clone)//2//0.5//0//0//0//0//1//1//1//no_such_material\n"
        "short//line\n";
    const auto pieces = thumbnail::levelPieces(engine.resources(), text);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].position, Vec3(2, 0.5f, 0));
    EXPECT_TRUE(
        thumbnail::render(thumbnail::levelPieces(engine.resources(), "nothing here\n"), {}).rgb.empty());
}

TEST(ThumbnailJpeg, OnlyASmallWholeJpegIsDecoded) {
    const std::string good = greyJpeg(64, 48);
    ASSERT_TRUE(thumbnail::decodeJpeg(good));
    // The same picture whose frame header claims 300 pixels across.
    std::string bigSide = good;
    const std::size_t frame = bigSide.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    bigSide[frame + 7] = char(300 >> 8);
    bigSide[frame + 8] = char(300 & 0xFF);
    std::string overSize = good + std::string(thumbnail::kMaxJpegBytes, '\0');
    std::string flipped = good;
    for (std::size_t i = 20; i < flipped.size(); i += 7) flipped[i] = char(~flipped[i]);
    // A progressive frame (a decoder path the game's pictures never take), and a Huffman table that claims
    // more codes than any table holds (Debian's decoder would write past its arrays).
    std::string progressive = good;
    progressive[frame + 1] = char(0xC2);
    std::string longTable = good;
    const std::size_t table = longTable.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    longTable[table + 5] = char(200);
    longTable[table + 6] = char(200);
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(100, 'x');
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"a text reply", "failed:no_thumbnail"},
        {"a PNG", png},
        {"only the start marker", "\xFF\xD8"},
        {"wider than 256", bigSide},
        {"larger than 16 KiB", overSize},
        {"progressive", progressive},
        {"a Huffman table too long", longTable},
        {"bytes after its end", good + "x"},
    };
    for (const auto& [what, bytes] : refused) EXPECT_FALSE(thumbnail::decodeJpeg(bytes)) << what;
    // A damaged JPEG within the limits may still decode to some picture: never to one beyond them.
    for (const std::string& damaged : {good.substr(0, good.size() / 2), flipped, good.substr(0, 200)})
        if (const auto decoded = thumbnail::decodeJpeg(damaged)) {
            EXPECT_EQ(decoded->width, 64);
            EXPECT_EQ(decoded->rgba.size(), std::size_t(decoded->width * decoded->height * 4));
        }
}

}  // namespace
}  // namespace rubble::testing
