#pragma once
// Numbers as text in a locale: the general form that level files use (at most 7 significant digits, the
// locale's decimal separator and negative sign, exponent form for very small and very large values) and a
// reader for it.
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

class NumberFormat {
  public:
    // The "C" conventions: decimal point ".", no group separator, negative sign "-".
    NumberFormat() = default;
    // Separators given directly. A group separator equal to the decimal separator is dropped.
    NumberFormat(std::string decimalSeparator, std::string groupSeparator, std::string negativeSign);

    // The conventions of a named locale such as "de_DE.UTF-8"; nothing when the locale is not installed.
    // The global locale of the process is not touched.
    static std::optional<NumberFormat> forLocale(const std::string& name);
    // The locale the environment names for numbers: LC_ALL, then LC_NUMERIC, then LANG (the first that is set
    // and not empty); "C" when none is, or when the named locale is not installed.
    static NumberFormat fromEnvironment();
    // fromEnvironment(), looked up once per process (or what setCurrent put in place).
    static const NumberFormat& current();
    // Replaces what current() gives, for example in tests of code that formats numbers; resetCurrent() goes
    // back to the environment. Main thread only; do not hold the reference of current() across these.
    static void setCurrent(const NumberFormat& format);
    static void resetCurrent();

    const std::string& decimalSeparator() const { return decimal_; }
    const std::string& groupSeparator() const { return group_; }  // may be empty
    const std::string& negativeSign() const { return negative_; }

    // The general form: at most 7 significant digits (rounded to nearest), trailing zeros and a trailing
    // decimal separator dropped, no group separators. When the decimal exponent of the rounded value is below
    // -4 or above 6: mantissa, "E", a sign and at least two digits ("1.5E-05", "1E+07"). Negative zero is
    // written "0"; the non-finite values as "NaN", "Infinity" and "-Infinity" (which parse() refuses).
    std::string format(float value) const;
    // The same text appended to `out`, without a string of its own (for writers of many numbers).
    void appendTo(std::string& out, float value) const;

    // Reads a number: blanks (space, tab, line breaks) around it, an optional leading sign ("+", "-" or the
    // locale's negative sign), digits with group separators in the integer part (each followed by exactly
    // three digits), the decimal separator and its digits, an exponent ("e" or "E", optional sign, digits).
    // Anything else is refused: an empty text, a lone sign, letters, a second decimal separator, trailing
    // text, a value beyond the range of float. Values too small for a float become zero of their sign.
    //
    // Round trip: for every finite float, format(*parse(format(x))) == format(x), except the few floats
    // whose 7-digit text lies closer to a neighbouring float (4 floats just above 1E+28 and 4 subnormals just
    // above 1E-38, and their negatives): 7 digits cannot tell every float apart.
    std::optional<float> parse(std::string_view text) const;

  private:
    std::string decimal_ = ".";
    std::string group_;
    std::string negative_ = "-";
};

// The same in the process's current locale (NumberFormat::current()).
std::string formatNumber(float value);
std::optional<float> parseNumber(std::string_view text);

}  // namespace rubble
