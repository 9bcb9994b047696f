// The library pieces that engine/core/StdCompat.h fills in for the browser build. The same expectations run
// natively (against the standard library's own) and, built with emscripten, under node against the fill-ins
// (scripts/test --web), so the two cannot drift apart.
#include "engine/core/StdCompat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

namespace {

// One text with the result expected from reading it. In rows that expect an error, used and value
// are not compared.
struct FloatRead {
    std::string_view text;
    std::errc error;
    std::size_t used;  // characters read
    float value;       // when read
};

TEST(StdCompat, FromCharsReadsFloatsAsTheStandardSays) {
    const FloatRead cases[] = {
        {"1.5", std::errc(), 3, 1.5f},
        {"-2.5e3x", std::errc(), 6, -2500.0f},
        {"0.1", std::errc(), 3, 0.1f},
        {".5", std::errc(), 2, 0.5f},
        {"7.", std::errc(), 2, 7.0f},
        {"3.4028235e38", std::errc(), 12, 3.4028235e38f},
        {"0x10", std::errc(), 1, 0.0f},  // no hexadecimal prefix in the general format
        {"1e", std::errc(), 1, 1.0f},    // an exponent without digits is not read
        {" 1", std::errc::invalid_argument, 0, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
    };
    for (const FloatRead& c : cases) {
        // None of the rows expects 42, so finding it after a failed read shows that the variable
        // was not written.
        float value = 42.0f;
        auto [end, ec] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(ec, c.error) << c.text;
        if (c.error != std::errc()) {
            EXPECT_EQ(value, 42.0f) << c.text << ": a failed read leaves the value alone";
            continue;
        }
        // The end pointer marks the first character not read: "-2.5e3x" stops at the x after 6
        // characters, and "0x10" after the single zero.
        EXPECT_EQ(std::size_t(end - c.text.data()), c.used) << c.text;
        // Compared exactly, without a tolerance, because the read must give the float nearest to
        // the text.
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StdCompat, FromCharsSaysWhenAFloatIsOutOfRange) {
    const std::string_view huge = "1e40";
    float value = 42.0f;
    auto [end, ec] = std::from_chars(huge.data(), huge.data() + huge.size(), value);
    EXPECT_EQ(ec, std::errc::result_out_of_range);
    // The text is a well-formed number, only larger than a float can hold (about 3.4e38). All of
    // it therefore counts as read, although no value is stored.
    EXPECT_EQ(end, huge.data() + huge.size());
    EXPECT_EQ(value, 42.0f);

    const std::string_view infinity = "-inf";
    auto inf = std::from_chars(infinity.data(), infinity.data() + infinity.size(), value);
    EXPECT_EQ(inf.ec, std::errc());
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
}

TEST(StdCompat, ToCharsWritesTheShortestTextThatReadsBack) {
    // The texts are compared character by character, so the choice between fixed and scientific
    // form matters as well as the digits. The shorter form is taken: "100" rather than "1e+02",
    // but "1e+20" rather than 21 digits.
    const std::pair<float, std::string_view> cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {1e20f, "1e+20"},
        {123456789.0f, "123456792"},  // a whole number is written exactly
        {1e-7f, "1e-07"},
        {0.000123f, "0.000123"},  // as long as 1.23e-04: the fixed form wins a tie
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
    };
    for (const auto& [value, text] : cases) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(ec, std::errc()) << text;
        // to_chars writes no terminating zero, so the length has to come from the end pointer.
        EXPECT_EQ(std::string_view(buffer, std::size_t(end - buffer)), text);
        float back = 0;
        std::from_chars(buffer, end, back);
        // Zero and minus zero compare equal here, so the sign of -0 is checked only by the text
        // comparison above.
        EXPECT_EQ(back, value) << text;
    }
    char tiny[3];
    // "0.125" needs five characters and the buffer has three, so the call must report an error
    // instead of shortening the text.
    EXPECT_EQ(std::to_chars(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

TEST(StdCompat, ToCharsWritesScientificWithAPrecision) {
    char buffer[64];
    // With a given precision the digits after the point are padded with zeros up to six, and the
    // exponent has at least two digits.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, 1234.5, std::chars_format::scientific, 6);
    ASSERT_EQ(ec, std::errc());
    EXPECT_EQ(std::string_view(buffer, std::size_t(end - buffer)), "1.234500e+03");
    auto small = std::to_chars(buffer, buffer + sizeof buffer, 6.02e-23, std::chars_format::scientific, 2);
    EXPECT_EQ(std::string_view(buffer, std::size_t(small.ptr - buffer)), "6.02e-23");
}

TEST(StdCompat, BitCastAndMakeUniqueForOverwrite) {
    // 1.0 has sign 0, a stored exponent of 127 and no fraction bits. The second pattern has the
    // sign bit set and a stored exponent of 128, which gives -2.
    EXPECT_EQ(std::bit_cast<uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(std::bit_cast<float>(0xc0000000u), -2.0f);
    // The number starts out uninitialised, so it has to be written before it is read.
    auto p = std::make_unique_for_overwrite<uint64_t>();
    ASSERT_NE(p, nullptr);
    *p = 7;
    EXPECT_EQ(*p, 7u);
}

TEST(StdCompat, AFileTimeIsTheSystemTimeItWasWritten) {
    const auto file = std::filesystem::temp_directory_path() / "rubble-stdcompat-file-time";
    // File times can be coarser than the system clock, so a file may seem older than the moment
    // just before it was written. Two seconds on each side allow for that.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before its time is read.
    std::ofstream(file) << "x";
    const auto written = rubble::fileTimeToSys(std::filesystem::last_write_time(file));
    const auto after = std::chrono::system_clock::now() + std::chrono::seconds(2);
    std::filesystem::remove(file);
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
}

}  // namespace
