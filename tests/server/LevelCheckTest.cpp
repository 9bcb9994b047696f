// The server's level check against the game's own reader: both read the same lines the same way.
#include <gtest/gtest.h>

#include "game/level/LevelFileFormat.h"
#include "server/LevelCheck.h"

namespace rubble {
namespace {

using server::LevelLineKind;
using server::LevelVerdict;

// Runs level text through the server's line classifier and whole-text check, and compares the
// outcome with the game's parser or with fixed expectations. The parser's result is mapped onto
// the server's line kinds, so the two can be compared line by line. Whole texts are built by
// repeating one valid piece line, which reaches the piece limit under three forms of line end.
// Level names and their word form are checked last. Nothing here starts a server or opens a
// database.
LevelLineKind gameReads(std::string_view line) {
    LevelLine out;
    switch (levelfile::parseLineGeneral(line, NumberFormat(), out)) {
        case levelfile::ParseResult::Piece:
            return LevelLineKind::Piece;
        case levelfile::ParseResult::Skipped:
            return LevelLineKind::Skipped;
        case levelfile::ParseResult::BadNumber:
            return LevelLineKind::BadNumber;
    }
    // The switch has no default, so a value outside the three cases ends here and counts as a
    // skipped line. A new parse result needs its own case above, or the comparison would misreport
    // it.
    return LevelLineKind::Skipped;
}

TEST(LevelCheck, ClassifiesEveryLineAsTheGamesReaderDoes) {
    // No expected kind is written beside a sample: the test demands agreement, not a particular
    // answer. The number samples sit in the last numeric field, so the fields before them stay
    // valid. 1e39 is beyond a 32-bit float and 1e-60 is below its smallest value, though a double
    // holds both.
    const std::string_view lines[] = {
        "Cube(Clone)//1//0.5//2.25//0//90//0//1//1//1//Wood",
        "Cube//1//2//3//4//5//6//7//8//9//",             // empty material
        "Cube//1//2//3//4//5//6//7//8//9//Wood//extra",  // more fields than 11
        "Cube//1//2//3//4//5//6//7//8//9",               // 10 fields
        "",
        "   ",
        "File content",
        "////////////////////",
        "Cube// 1 //\t2//+3//-4//5.//.5//1e3//1E-3//1.5e+2//Wood",
        "Cube//1//2//3//4//5//6//7//8//x//Wood",
        "Cube//1//2//3//4//5//6//7//8//9a//Wood",
        "Cube//1//2//3//4//5//6//7//8//.//Wood",
        "Cube//1//2//3//4//5//6//7//8//-//Wood",
        "Cube//1//2//3//4//5//6//7//8//1e//Wood",
        "Cube//1//2//3//4//5//6//7//8//1,5//Wood",
        "Cube//1//2//3//4//5//6//7//8//1.2.3//Wood",
        "Cube//1//2//3//4//5//6//7//8//1e39//Wood",
        "Cube//1//2//3//4//5//6//7//8//1e-60//Wood",
        "Cube//1//2//3//4//5//6//7//8//inf//Wood",
        "Cube//1//2//3//4//5//6//7//8//nan//Wood",
        "Cube//1//2//3//4//5//6//7//8//0x10//Wood",
        "Cube//1//2//3//4//5//6//7//8//--1//Wood",
        "Cube//1//2//3//4//5//6//7//8//1 2//Wood",
        "Cube//1//2//3//4//5//6//7//8////Wood",
        "Cube/1//2//3//4//5//6//7//8//9//10//Wood",
        "Cube///1//2//3//4//5//6//7//8//9//Wood",
        "Cube//1//2//3//4//5//6//7//8//340282350000000000000000000000000000000//Wood",
        "Cube//1//2//3//4//5//6//7//8//999999999999999999999999999999999999999999//Wood",
    };
    for (std::string_view line : lines) EXPECT_EQ(server::classifyLevelLine(line), gameReads(line)) << line;
}

TEST(LevelCheck, CountsPiecesAcrossLineEndsAndRefusesWhatTheGameCannotPlay) {
    const std::string piece = "Cube//1//2//3//0//0//0//1//1//1//Wood";
    // The end follows every copy, the last one included, so text without a final line end needs
    // its own check below.
    auto repeat = [&](int n, const std::string& end) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece + end;
        return s;
    };
    // 600 pieces are accepted and 601 refused. A lone \r must end a line too, or the copies would
    // run together into one long line.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const auto check = server::checkLevelText(repeat(600, end));
        // Prints the character code, 10 or 13, since the line end itself would be invisible in the
        // message.
        EXPECT_EQ(check.verdict, LevelVerdict::Accepted) << int(end[0]);
        EXPECT_EQ(check.pieces, 600u);
        EXPECT_EQ(server::checkLevelText(repeat(601, end)).verdict, LevelVerdict::TooManyPieces);
    }
    EXPECT_EQ(server::checkLevelText(piece).pieces, 1u);  // no end on the last line
    const auto bad =
        server::checkLevelText(repeat(2, "\n") + "Cube//1//2//3//0//0//0//1//1//z//Wood\n" + piece);
    EXPECT_EQ(bad.verdict, LevelVerdict::BadNumber);
    EXPECT_EQ(bad.line, 3u);
    EXPECT_EQ(server::checkLevelText("File content").verdict, LevelVerdict::NoPieces);
    // One byte over the limit and nothing but line ends: the size verdict must win over NoPieces.
    EXPECT_EQ(server::checkLevelText(std::string(server::kMaxLevelBytes + 1, '\n')).verdict,
              LevelVerdict::TooLarge);
}

TEST(LevelCheck, NamesAndTheirWordForm) {
    for (const char* good : {"Tower", "Tour & =%\xC3\xA9", "a b", "\xE2\x9C\x93"})
        EXPECT_TRUE(server::isPlainLevelName(good)) << good;
    // The last three are malformed UTF-8: a lead byte with nothing after it, an overlong form of
    // '/', and an encoded surrogate.
    for (const char* bad :
         {"", ".", "..", "a.b", "a/b", "a\\b", "editor", "a\x01", "\xC3", "\xC0\xAF", "\xED\xA0\x80"})
        EXPECT_FALSE(server::isPlainLevelName(bad)) << bad;
    EXPECT_FALSE(server::isPlainLevelName(std::string(65, 'a')));
    EXPECT_TRUE(server::isPlainLevelName(std::string(64, 'a')));
    // Six characters become six underscores: the two-byte é gives one, not two.
    EXPECT_EQ(server::wordForm("Tour & =%\xC3\xA9"), "Tour______");
}

}  // namespace
}  // namespace rubble
