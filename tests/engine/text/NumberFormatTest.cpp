/*
 * Checks the conversion between floats and text of up to seven significant digits, under a locale
 * with a decimal point and one with a decimal comma. Hand-picked tables fix the exact texts and
 * the refused inputs, and seeded random runs compare the results with the standard library's own
 * conversions. The last tests cover how the format is chosen from environment variables and the
 * shared current format, which outlives a test and so has to be reset. The tests need the en_US
 * and de_DE UTF-8 locales installed.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

using testing_support::ScopedEnv;

// Reports a locale that is not installed and goes on with a default format, so the test fails with
// a clear message instead of reading an empty optional.
NumberFormat locale(const char* name) {
    auto format = NumberFormat::forLocale(name);
    if (!format) ADD_FAILURE() << name << " is not installed";
    return format.value_or(NumberFormat());
}

struct Row {
    float value;
    const char* point;  // text under a decimal-point locale
    const char* comma;  // text under a decimal-comma locale
    // Differs from value where seven digits are too few: 12345678 is written as 1.234568E+07,
    // which reads as 12345680.
    float readBack;     // the float that text stands for
};

// The exponent decides the form. From -4 to 6 the number is written out, as with 0.0001 and
// 9999999; beyond that an exponent of at least two digits follows, as with 1E-05 and 1E+07.
// Trailing zeros are dropped, and no group separators are written.
const Row kTable[] = {
    {0.0f, "0", "0", 0.0f},
    {1.0f, "1", "1", 1.0f},
    {-2.25f, "-2.25", "-2,25", -2.25f},
    {1.5f, "1.5", "1,5", 1.5f},
    {270.0f, "270", "270", 270.0f},
    {3.14159274f, "3.141593", "3,141593", 3.141593f},
    {1234567.0f, "1234567", "1234567", 1234567.0f},
    {12345678.0f, "1.234568E+07", "1,234568E+07", 12345680.0f},
    {9999999.0f, "9999999", "9999999", 9999999.0f},
    {1e7f, "1E+07", "1E+07", 1e7f},
    {-1e7f, "-1E+07", "-1E+07", -1e7f},
    {1.5e-5f, "1.5E-05", "1,5E-05", 1.5e-5f},
    {0.0001f, "0.0001", "0,0001", 0.0001f},
    {0.00012345f, "0.00012345", "0,00012345", 0.00012345f},
    {359.99426f, "359.9943", "359,9943", 359.9943f},
    {0.1f, "0.1", "0,1", 0.1f},
    {-0.5f, "-0.5", "-0,5", -0.5f},
    {1e-45f, "1.401298E-45", "1,401298E-45", 1.401298e-45f},
    {3.4028235e38f, "3.402823E+38", "3,402823E+38", 3.402823e38f},
    // Halfway between two 7-digit texts: to the even one.
    {1234567.5f, "1234568", "1234568", 1234568.0f},
    {1234566.5f, "1234566", "1234566", 1234566.0f},
    {8388607.5f, "8388608", "8388608", 8388608.0f},
    {1e-5f, "1E-05", "1E-05", 1e-5f},
    {9999999.0f, "9999999", "9999999", 9999999.0f},
};

TEST(NumberFormat, KnowsTheSeparatorsOfTheLocales) {
    NumberFormat us = locale("en_US.UTF-8");
    EXPECT_EQ(us.decimalSeparator(), ".");
    EXPECT_EQ(us.groupSeparator(), ",");
    EXPECT_EQ(us.negativeSign(), "-");
    NumberFormat de = locale("de_DE.UTF-8");
    EXPECT_EQ(de.decimalSeparator(), ",");
    EXPECT_EQ(de.groupSeparator(), ".");
    EXPECT_EQ(de.negativeSign(), "-");
    NumberFormat c = locale("C");
    EXPECT_EQ(c.decimalSeparator(), ".");
    // The C locale has no group separator, so an empty one must be a legal value.
    EXPECT_EQ(c.groupSeparator(), "");
    EXPECT_FALSE(NumberFormat::forLocale("xx_NOWHERE.UTF-8"));
}

TEST(NumberFormat, TableUnderADecimalPointAndADecimalCommaLocale) {
    NumberFormat us = locale("en_US.UTF-8");
    NumberFormat de = locale("de_DE.UTF-8");
    for (const Row& row : kTable) {
        EXPECT_EQ(us.format(row.value), row.point) << row.point;
        EXPECT_EQ(de.format(row.value), row.comma) << row.comma;
        // parse gives an optional, and an empty one equals no float, so a refused text fails here
        // as well.
        EXPECT_EQ(us.parse(row.point), row.readBack) << row.point;
        EXPECT_EQ(de.parse(row.comma), row.readBack) << row.comma;
        // Text read back and written again is the same text.
        EXPECT_EQ(us.format(us.parse(row.point).value_or(NAN)), row.point);
        // A refused text becomes NaN, whose text matches no row, so it shows as a mismatch.
        EXPECT_EQ(de.format(de.parse(row.comma).value_or(NAN)), row.comma);
    }
    // Where 7 digits are enough, the very float comes back.
    for (float exact : {0.0f, 1.0f, -2.25f, 1234567.0f, 1e7f, 1.5e-5f, 0.0001f, 0.1f}) {
        EXPECT_EQ(us.parse(us.format(exact)), exact);
        EXPECT_EQ(de.parse(de.format(exact)), exact);
    }
}

TEST(NumberFormat, RoundsToSevenSignificantDigits) {
    NumberFormat c;
    EXPECT_EQ(c.format(9999999.5f), "1E+07");        // the exponent of the rounded value decides the form
    EXPECT_EQ(c.format(0.000099999997f), "0.0001");  // rounding up lifts the exponent from -5 to -4
    EXPECT_EQ(c.format(123456.789f), "123456.8");
    EXPECT_EQ(c.format(0.30000001f), "0.3");
    // The sign of a negative zero is dropped in writing, although parse keeps it when it reads
    // "-0".
    EXPECT_EQ(c.format(-0.0f), "0");
    EXPECT_EQ(c.format(1e-10f), "1E-10");
    // Infinity and NaN can be written but not read back: parse refuses these words.
    EXPECT_EQ(c.format(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(c.format(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(c.format(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(NumberFormat, AcceptsBlanksSignsGroupsAndExponents) {
    NumberFormat us = locale("en_US.UTF-8");
    NumberFormat de = locale("de_DE.UTF-8");
    EXPECT_EQ(us.parse("  1.5\t"), 1.5f);
    EXPECT_EQ(us.parse("\r\n-2.25 \n"), -2.25f);
    EXPECT_EQ(us.parse("+3"), 3.0f);
    EXPECT_EQ(us.parse("-0"), 0.0f);
    // Negative and positive zero compare equal, so the check above cannot see the sign.
    EXPECT_TRUE(std::signbit(*us.parse("-0")));
    EXPECT_EQ(us.parse(".5"), 0.5f);
    EXPECT_EQ(us.parse("5."), 5.0f);
    EXPECT_EQ(us.parse("1,234,567.5"), 1234567.5f);
    EXPECT_EQ(de.parse("1.234.567,5"), 1234567.5f);
    EXPECT_EQ(de.parse("-1.000"), -1000.0f);
    EXPECT_EQ(us.parse("1.5e3"), 1500.0f);
    EXPECT_EQ(us.parse("1.5E+03"), 1500.0f);
    EXPECT_EQ(us.parse("15e-1"), 1.5f);
    EXPECT_EQ(de.parse("1,5E-05"), 1.5e-5f);
    EXPECT_EQ(us.parse("0001"), 1.0f);
    EXPECT_EQ(us.parse("1e-50"), 0.0f);  // below the smallest float: zero
    // Leading zeros must not use up the digits that count, however many there are.
    EXPECT_EQ(us.parse(std::string(400, '0') + "1"), 1.0f);
    // Sixty zeros and a 1 after the point make 1e-61, and times 1e60 that is 0.1. The first is too
    // small for a float and the second too large, so they have to be combined before anything is
    // rounded.
    EXPECT_EQ(us.parse("0." + std::string(60, '0') + "1e60"), 0.1f);
}

TEST(NumberFormat, RefusesWhatIsNotANumber) {
    NumberFormat us = locale("en_US.UTF-8");
    NumberFormat de = locale("de_DE.UTF-8");
    // Groups must have exactly three digits after a first one of one to three, which rules out
    // "1,23", "1,2345", "12345,678" and ",123", and none may follow the decimal point. Numbers
    // above the largest float, about 3.4e38, are refused rather than read as infinity, while those
    // too small become zero. The last exponent exceeds even a 64-bit integer, so its digits cannot
    // simply be added up.
    for (const char* text : {"",
                             "   ",
                             "abc",
                             "1.2.3",
                             "-",
                             "+",
                             ".",
                             "1x",
                             "x1",
                             "1 2",
                             "1.5f",
                             "0x10",
                             "1e",
                             "1e+",
                             "e5",
                             "--1",
                             "+-1",
                             "1,5",
                             "1,23",
                             "1,2345",
                             "12345,678",
                             ",123",
                             "1.5,0",
                             "1e5.5",
                             "1e1,000",
                             "NaN",
                             "Infinity",
                             "inf",
                             "1e39",
                             "-3.5e38",
                             "1e99999999999999999999"}) {
        EXPECT_FALSE(us.parse(text)) << '"' << text << '"';
    }
    // The point groups digits here, so "1.5" is refused and not taken for 15 or for one and a
    // half.
    for (const char* text : {"", "abc", "1.2.3", "1,2,3", "1.5", "1.23", "-", "1,5.0", "2,5e", "1.2345"})
        EXPECT_FALSE(de.parse(text)) << '"' << text << '"';
    // Under a decimal-point locale the comma is a group separator, under a decimal-comma locale the point is.
    EXPECT_EQ(us.parse("1,500"), 1500.0f);
    EXPECT_EQ(de.parse("1.500"), 1500.0f);
}

TEST(NumberFormat, TextRoundTripsOverManyFloats) {
    NumberFormat us = locale("en_US.UTF-8");
    NumberFormat de = locale("de_DE.UTF-8");
    // A fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bits reach every exponent, and with them very small, very large and negative
        // floats; a draw from a range of values would hardly touch the small ones.
        std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        float magnitude = std::fabs(value);
        // The few floats that 7 digits cannot tell apart from a neighbour (see NumberFormat.h).
        if ((magnitude >= 1e28f && magnitude < 1.0000005e28f) ||
            (magnitude >= 1e-38f && magnitude < 1.0000006e-38f))
            continue;
        for (const NumberFormat* format : {&us, &de}) {
            std::string text = format->format(value);
            auto back = format->parse(text);
            ASSERT_TRUE(back) << text;
            // Compares texts and not floats, since seven digits cannot tell every float from its
            // neighbours.
            ASSERT_EQ(format->format(*back), text) << value;
            // Rounding to seven digits shifts a value by at most 5 parts in 10 million, within the
            // 1e-6 allowed. The added 1e-44 is for the tiniest floats, whose steps of about
            // 1.4e-45 are large next to the value itself.
            ASSERT_LE(std::fabs(*back - value), std::fabs(value) * 1e-6f + 1e-44f) << text;
        }
        ++checked;
    }
    // About one pattern in 256 is infinite or NaN, some 780 of the 200000. A much lower count
    // would mean that the loop skipped what it should test.
    EXPECT_GT(checked, 190000);
    for (float value : {1.00000018e28f, 1.00000008e-38f}) {
        // Documented exceptions: the text stands for a neighbouring float whose own text differs in the last
        // digit.
        EXPECT_NE(us.format(*us.parse(us.format(value))), us.format(value));
    }
}

// Short numbers take a quicker road than long ones; both must give the correctly rounded float, which
// from_chars gives too. The texts are the kinds a level holds: up to 8 digits, a decimal point anywhere,
// sometimes an exponent.
TEST(NumberFormat, ShortNumbersReadAsCorrectlyRoundedFloats) {
    const NumberFormat c;
    std::mt19937 random(777);
    // Both bounds are included, so pick(0, 1) is a coin toss.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 100000; ++i) {
        std::string text = pick(0, 1) ? "-" : "";
        const int digits = pick(1, 8);
        const int point = pick(0, digits);
        for (int d = 0; d < digits; ++d) {
            // A point position of 0 or of digits is not met in this loop and leaves a whole
            // number. The text therefore has a digit on both sides of any point.
            if (d == point && d > 0) text += '.';
            text += char('0' + pick(0, 9));
        }
        // One text in four gets an exponent. The extremes, about 1e20 and 1e-19, lie well inside
        // the range of a float, so from_chars below cannot run out of range.
        if (pick(0, 3) == 0) text += "E" + std::to_string(pick(-12, 12));
        float expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        std::optional<float> read = c.parse(text);
        ASSERT_TRUE(read) << text;
        // Compares the bits, because a text such as "-0" must keep its sign and == would not
        // notice its loss.
        ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text << " read as " << *read;
    }
}

// The seven digits are those of the float's exact value rounded to nearest, ties to even, as printf's %.6e
// gives them; checked over the whole range and, more densely, where level files keep their numbers.
TEST(NumberFormat, WritesTheCorrectlyRoundedSevenDigits) {
    const NumberFormat c;
    std::mt19937 random(4242);
    // Takes a double, which holds every float exactly, so printf rounds the float's true value.
    auto printed = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6e", v);
        return std::string(text);
    };
    for (int i = 0; i < 300000; ++i) {
        float value;
        if (i % 2) {
            std::uint32_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // Zero is left out: format drops the sign of a negative zero, while printf keeps it.
            if (!std::isfinite(value) || value == 0) continue;
        } else {
            // Drawing the power instead of the number spreads the values evenly over the
            // magnitudes from a millionth to a hundred million.
            value = std::pow(10.0f, std::uniform_real_distribution<float>(-6, 8)(random));
        }
        const std::string text = c.format(value);
        // The text is read as a double, which keeps seven digits intact; going through a float
        // could change the last one.
        ASSERT_EQ(printed(std::strtod(text.c_str(), nullptr)), printed(value)) << text;
    }
}

TEST(NumberFormat, FollowsTheEnvironment) {
    // LC_ALL outranks the other two variables, so one set by the user would decide every block
    // below.
    ScopedEnv all("LC_ALL", std::nullopt);
    {
        ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
        ScopedEnv lang("LANG", "en_US.UTF-8");
        EXPECT_EQ(NumberFormat::fromEnvironment().format(-2.25f), "-2,25");
    }
    {
        // An empty variable counts as unset, so LANG decides.
        ScopedEnv numeric("LC_NUMERIC", "");
        ScopedEnv lang("LANG", "de_DE.UTF-8");
        EXPECT_EQ(NumberFormat::fromEnvironment().format(1.5f), "1,5");
    }
    {
        // Set inside the block, so the variable is unset again for the block after it.
        ScopedEnv overrides("LC_ALL", "en_US.UTF-8");
        ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
        EXPECT_EQ(NumberFormat::fromEnvironment().format(1.5f), "1.5");
    }
    {
        ScopedEnv numeric("LC_NUMERIC", std::nullopt);
        ScopedEnv lang("LANG", std::nullopt);
        EXPECT_EQ(NumberFormat::fromEnvironment().format(1.5f), "1.5");
        // Sets LANG a second time in the same scope. Destructors run in reverse order, so this one
        // puts back the unset state and the earlier one then restores the user's value. A locale
        // that does not exist falls back to the decimal point.
        ScopedEnv missing("LANG", "xx_NOWHERE.UTF-8");
        EXPECT_EQ(NumberFormat::fromEnvironment().decimalSeparator(), ".");
    }
}

TEST(NumberFormat, CurrentIsCachedAndCanBeReplaced) {
    const NumberFormat& first = NumberFormat::current();
    // Compares addresses: the second call must return the same object, not an equal one.
    EXPECT_EQ(&first, &NumberFormat::current());
    NumberFormat::setCurrent(locale("de_DE.UTF-8"));
    EXPECT_EQ(formatNumber(1.5f), "1,5");
    EXPECT_EQ(parseNumber(" -2,25 "), -2.25f);
    NumberFormat::setCurrent(locale("en_US.UTF-8"));
    EXPECT_EQ(formatNumber(1.5f), "1.5");
    EXPECT_EQ(parseNumber("1.5"), 1.5f);
    // The current format is shared by the whole program, so without this later tests would run
    // with the en_US format set here.
    NumberFormat::resetCurrent();
}

}  // namespace
}  // namespace rubble
