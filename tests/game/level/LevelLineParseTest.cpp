// The level line reader against the reference reader, parseLineGeneral: tricky, written and randomly broken
// lines, in several number conventions, must give the same result, bad field, name, numbers (to the bit)
// and material.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/level/LevelFileFormat.h"

namespace rubble {
namespace {

using levelfile::ParseResult;
using Reader = ParseResult (*)(std::string_view, const NumberFormat&, LevelLine&, std::size_t*);

// Conventions the readers must agree in: the usual ones, a decimal comma, a negative sign other than "-",
// unusual one-byte separators ("-", a byte beyond ASCII, a NUL, and "/", which the field separator is made
// of) and a separator of two bytes.
std::vector<NumberFormat> formats() {
    return {NumberFormat(),
            NumberFormat(",", ".", "-"),
            NumberFormat(".", ",", "\u2212"),
            NumberFormat(",", "\u00a0", "\u2212"),
            NumberFormat("-", "", "-"),
            NumberFormat("\xe4", "", "-"),
            NumberFormat(std::string(1, '\0'), "", "-"),
            NumberFormat("/", "", "-"),
            NumberFormat("\u066b", "\u066c", "-")};
}

// Everything a reading leaves, as text: the result, the bad field, the piece with its numbers as bits.
// `out` starts from a piece of its own, so that a reader that writes it on a refusal shows.
std::string reading(Reader reader, std::string_view line, const NumberFormat& format) {
    LevelLine out{"previous", {7, 7, 7}, {8, 8, 8}, {9, 9, 9}, "previous"};
    std::size_t badField = 99;
    const ParseResult result = reader(line, format, out, &badField);
    std::string text = std::to_string(int(result)) + " field " + std::to_string(badField) + " [" + out.name +
                       "] [" + out.material + "]";
    char bits[16];
    for (Vec3 v : {out.position, out.eulerDegrees, out.scale})
        for (int i = 0; i < 3; ++i) {
            std::snprintf(bits, sizeof bits, " %08x", std::bit_cast<uint32_t>(v[i]));
            text += bits;
        }
    return text;
}

// Both readers on the line, which is followed in memory by more digits and separators, so that a reader
// that looks past the line's end reads differently.
void expectSameReading(const std::string& line, const NumberFormat& format) {
    const std::string memory = line + "12//34//5";
    const std::string_view view(memory.data(), line.size());
    EXPECT_EQ(reading(&levelfile::parseLine, view, format),
              reading(&levelfile::parseLineGeneral, view, format))
        << "line \"" << line << "\" decimal \"" << format.decimalSeparator() << "\" negative \""
        << format.negativeSign() << "\"";
}

// A line of 11 fields with `number` as field `at` (1 to 9) and short plain numbers elsewhere.
std::string lineWith(const std::string& number, std::size_t at) {
    std::string line = "h_Cube(Clone)";
    for (std::size_t i = 1; i <= 9; ++i) line += "//" + (i == at ? number : std::to_string(i));
    return line + "//d_Ice";
}

TEST(LevelLineParse, TrickyLinesReadAsTheReferenceReaderReadsThem) {
    const std::vector<std::string> lines = {
        "",
        "//",
        "File content",
        "a_Rectangle(Clone)//3//1.5//-2.25//0//270//0//1//3//1//",  // empty material
        "a_Rectangle(Clone)//3//1,5//-2,25//0//30,5//0//1//3//1//a_Wood",
        "h_Cube//1//0.5//2//0//0//0//1//1//1",  // 10 fields
        "h_Cube//1//0.5//2//0//0//0//1//1//1//d_Ice//extra",
        "h_Cube//1//0.5//2//0//0//0//1//1//1//d_Ice//extra//more",
        "h_Cube//1//0.5//2//0//0//0//1//1//1//////",
        "a/b//1//2//3//4//5//6//7//8//9//m/x",  // lone slashes in the name and the material
        "a///1//2//3//4//5//6//7//8//9//m",     // "///": field 1 is "/1"
        "a//1///2//3//4//5//6//7//8//9//m",
        "a//1//2//3//4//5//6//7//8//9///m",  // material "/m"
        "a//1//2//3//4//5//6//7//8//9/",
        "a//1//2//3//4//5//6//7//8//9",
        "a//1//2//3//4//5//6//7//8///",
        "a//1//2//3//4//5//6//7//8//",
        "//1//2//3//4//5//6//7//8//9//",
        "a//1/5//2//3//4//5//6//7//8//9//m",
        "a//1//2//3//4//5//6//7//8//9//m" + std::string(300, 'x'),  // longer than the one-pass copy
        "e_Ball(Clone)// 1 //0.5//+2//0//0//0//1//1//1e0//f_Rubber",
        "a//1" + std::string(1, '\0') + "//2//3//4//5//6//7//8//9//m",  // a NUL, as the padding past the end
    };
    // Field texts tried at every numeric field: the plain form, its limits (a word of 8 characters after
    // the sign, 2^24, 10 decimals, 19 digits) and what lies outside it.
    std::vector<std::string> numbers = {
        "0", "-0", "7", "-7", "10", "270", "-90", "1.5", "-2.25", "1,5", "-2,25", "12.34567", "-12.34567",
        "123.4567", "1234567", "-1234567", "1234567.", "0.1234567", "-0.1234567", "0.01234567", ".5", "-.5",
        "5.", "-5.", "12345678", "-12345678", "1234567.8", "16777216", "16777217", "-16777217", "1677721.6",
        "1677721.7", "1.5E-05", "1E+07", "1e3", "1.2.3", "1,2,3", "1.234,5", "1,234.5", ".", "-", "", "--1",
        "+1", "+", " 1", "1 ", "\t1", "1x", "x1", "NaN", "Infinity", "-Infinity", "\u22121", "\u22121.5",
        "1-5", "-1-5", "1/2", "1\u066b5", "\u00a0",
        // 2^64 and 2^64 + 5: twenty digits, whose sum wraps to a small number.
        "18446744073709551616", "18446744073709551621"};
    for (std::size_t zeros : {9, 10}) numbers.push_back("0." + std::string(zeros, '0') + "1");
    for (std::size_t digits : {18, 19, 20}) {
        numbers.push_back(std::string(digits, '1'));
        numbers.push_back(std::string(digits - 1, '0') + "1");
    }
    for (const NumberFormat& format : formats()) {
        for (const std::string& line : lines) expectSameReading(line, format);
        for (const std::string& number : numbers)
            for (std::size_t at = 1; at <= 9; ++at) expectSameReading(lineWith(number, at), format);
    }
}

// Written lines: mostly numbers as the writer makes them for a level, one field in ten anything else (the
// exponent form, any float at all, long runs of digits); names and materials with slashes, sometimes a
// twelfth field.
std::string randomLine(std::mt19937& random, const NumberFormat& format) {
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto digits = [&](std::string& line, int most) {
        if (pick(3) == 0) line += '-';
        for (int n = pick(most + 1); n > 0; --n) line += char('0' + pick(10));
        if (pick(2)) {
            line += format.decimalSeparator();
            for (int n = pick(most + 1); n > 0; --n) line += char('0' + pick(10));
        }
    };
    const char* names[] = {"h_Cube(Clone)", "a_Rectangle", "e_Ball(Clone)(Clone)", "a/b", "", "x"};
    const char* materials[] = {"a_Wood", "", "d_Ice", "/m", "m/", "g_Gold//extra"};
    std::string line = names[pick(6)];
    for (int i = 0; i < 9; ++i) {
        line += "//";
        if (pick(10)) {
            switch (pick(4)) {
                case 0:
                    format.appendTo(line, uniform(-40, 40));
                    break;
                case 1:
                    format.appendTo(line, uniform(0, 360));
                    break;
                case 2:
                    format.appendTo(line, float(pick(400) - 200));
                    break;
                default:
                    digits(line, 4);
            }
            continue;
        }
        switch (pick(3)) {
            case 0:
                format.appendTo(line, uniform(-1, 1) * std::pow(10.0f, float(pick(16) - 8)));
                break;
            case 1: {
                float any;
                do any = std::bit_cast<float>(uint32_t(random()));
                while (!std::isfinite(any));
                format.appendTo(line, any);
                break;
            }
            default:
                digits(line, 12);
        }
    }
    return line + "//" + materials[pick(6)];
}

// A written line with one to three random edits: a character taken out, put in or changed, a piece
// repeated, the end cut off.
std::string mutated(std::string line, std::mt19937& random) {
    auto pick = [&](std::size_t n) { return n ? std::size_t(random() % n) : 0; };
    const std::string alphabet = "0123456789-+.,/ eE\tx";
    for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
        const std::size_t at = pick(line.size() + 1);
        switch (pick(5)) {
            case 0:
                line.erase(at, 1);
                break;
            case 1:
                line.insert(at, 1, alphabet[pick(alphabet.size())]);
                break;
            case 2:
                if (at < line.size()) line[at] = alphabet[pick(alphabet.size())];
                break;
            case 3:
                line.insert(at, line.substr(pick(line.size()), 1 + pick(6)));
                break;
            default:
                line.resize(at);
        }
    }
    return line;
}

TEST(LevelLineParse, WrittenAndBrokenLinesReadAsTheReferenceReaderReadsThem) {
    std::mt19937 random(11);
    for (const NumberFormat& format : formats())
        for (int i = 0; i < 3000; ++i) {
            const std::string line = randomLine(random, format);
            expectSameReading(line, format);
            expectSameReading(mutated(line, random), format);
        }
}

}  // namespace
}  // namespace rubble
