// The plain decimal reader: what it takes and where it stops, and the word-at-a-time reading against the
// one character at a time.
#include "engine/text/PlainDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace rubble {
namespace {

constexpr std::ptrdiff_t kRefused = -1;

struct Reading {
    std::ptrdiff_t end = kRefused;  // characters read, or kRefused
    uint32_t bits = 0;
    bool operator==(const Reading&) const = default;
};

Reading readBytewise(const std::string& text, char decimal) {
    float value = 0;
    const char* end = plaindecimal::read(text.data(), text.data() + text.size(), decimal, value);
    return end ? Reading{end - text.data(), std::bit_cast<uint32_t>(value)} : Reading{};
}

// From a copy padded with zeros, as the reader asks.
Reading readWordwise(const std::string& text, char decimal) {
    std::string padded = text + std::string(plaindecimal::kShortReadBytes, '\0');
    float value = 0;
    const char* end = plaindecimal::readShort(padded.data(), decimal, value);
    return end ? Reading{end - padded.data(), std::bit_cast<uint32_t>(value)} : Reading{};
}

Reading number(std::ptrdiff_t end, float value) {
    return {end, std::bit_cast<uint32_t>(value)};
}

TEST(PlainDecimal, TakesThePlainFormAndStopsAfterIt) {
    struct Case {
        const char* text;
        char decimal;
        Reading expected;
    };
    const Case cases[] = {
        {"12.5//", '.', number(4, 12.5f)},
        {"-0.25", '.', number(5, -0.25f)},
        {"1,5", ',', number(3, 1.5f)},
        {"1,5", '.', number(1, 1.0f)},  // a comma is no separator under a decimal point
        {"7", '.', number(1, 7.0f)},
        {".5", '.', number(2, 0.5f)},
        {"3.", '.', number(2, 3.0f)},
        {"1e5", '.', number(1, 1.0f)},              // an exponent is not plain: it ends the number
        {"1.2.3", '.', number(3, 1.2f)},            // so does a second separator
        {"16777216", '.', number(8, 16777216.0f)},  // 2^24, the largest mantissa a float holds exactly
        {"16777217", '.', {}},
        {"0.0000000001", '.', number(12, 1e-10f)},  // ten fraction digits
        {"0.00000000001", '.', {}},
        {"", '.', {}},
        {"-", '.', {}},
        {"-.", '.', {}},
        {"+1", '.', {}},
        {"abc", '.', {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readBytewise(c.text, c.decimal), c.expected) << '"' << c.text << '"';
        const Reading word = readWordwise(c.text, c.decimal);
        if (word.end != kRefused) {
            EXPECT_EQ(word, c.expected) << '"' << c.text << '"';
        }
    }
}

TEST(PlainDecimal, WordAtATimeReadsShortNumbersAsTheBytewiseReaderDoes) {
    // Numbers of up to 8 characters after the sign are its to take.
    for (const char* text : {"0", "7//", "12.5//", "-0.25//", "1234567", "-999.999", "0.000001", ".5//"})
        EXPECT_EQ(readWordwise(text, '.'), readBytewise(text, '.')) << '"' << text << '"';
    EXPECT_EQ(readWordwise("12345678", '.').end, kRefused);  // longer ones go to the bytewise reader
    EXPECT_EQ(readWordwise("1.2345678", '.').end, kRefused);

    // Random texts of digits, signs, separators and a byte beyond ASCII, under separators that include that
    // byte (it carries into the next byte in the word's digit test): wherever the word reader takes a
    // number, the bytewise reader takes the same one.
    std::mt19937 random(20);
    const std::string alphabet = "0123456789-.,/\xe4 e";
    std::size_t taken = 0;
    for (char decimal : {'.', ',', '-', '\xe4'})
        for (int i = 0; i < 20000; ++i) {
            std::string text(random() % 12, ' ');
            for (char& c : text) c = alphabet[random() % alphabet.size()];
            const Reading word = readWordwise(text, decimal);
            if (word.end == kRefused) continue;
            ++taken;
            EXPECT_EQ(word, readBytewise(text, decimal)) << '"' << text << "\" decimal " << int(decimal);
        }
    EXPECT_GT(taken, 10000u);
}

}  // namespace
}  // namespace rubble
