/*
 * Converts floats to text and back using a locale's decimal separator, group separator and
 * negative sign. One shared format, built from the environment on first use, serves formatNumber
 * and parseNumber and can be replaced or reset later. The digits come from std::to_chars and go
 * through std::from_chars, which ignore the locale; the separators are put in or taken out around
 * them. Formatting keeps seven significant digits and writes no group separators, though parsing
 * accepts them.
 */
#include "engine/services/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace rubble {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// current() hands out a reference to this one object, so a later setCurrent or resetCurrent also
// changes what earlier callers see through theirs.
NumberFormat& currentStorage() {
    static NumberFormat format = NumberFormat::fromEnvironment();
    return format;
}

// Reads a run of digits at `pos` into `out`; returns how many.
std::size_t readDigits(std::string_view text, std::size_t& pos, std::string& out) {
    std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) out += text[pos++];
    return pos - start;
}

// Moves `pos` only on a full match, so callers can try alternatives in turn. An empty `what` never
// matches.
bool consume(std::string_view text, std::size_t& pos, std::string_view what) {
    if (what.empty() || text.substr(pos, what.size()) != what) return false;
    pos += what.size();
    return true;
}

}  // namespace

NumberFormat::NumberFormat(std::string decimalSeparator, std::string groupSeparator, std::string negativeSign)
    : decimal_(std::move(decimalSeparator)), group_(std::move(groupSeparator)), negative_(std::move(negativeSign)) {
    if (decimal_.empty()) decimal_ = ".";
    if (negative_.empty()) negative_ = "-";
    // parse tests the group separator before the decimal one, so with equal strings a decimal
    // separator would be taken for a group mark. The defaults are filled in first, so an empty
    // decimal with "." as group is caught too.
    if (group_ == decimal_) group_.clear();
}

std::optional<NumberFormat> NumberFormat::forLocale(const std::string& name) {
    // A separate locale object, so the process's global locale stays untouched; it is null when
    // the name cannot be loaded.
    locale_t locale = ::newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, name.c_str(), locale_t(nullptr));
    if (!locale) return std::nullopt;
    // POSIX keeps the negative sign with the monetary conventions only; it is "-" or empty in nearly every
    // locale, and empty means "-".
    NumberFormat format(::nl_langinfo_l(RADIXCHAR, locale), ::nl_langinfo_l(THOUSEP, locale),
                        ::nl_langinfo_l(NEGATIVE_SIGN, locale));
    ::freelocale(locale);
    return format;
}

NumberFormat NumberFormat::fromEnvironment() {
    // The first variable that is set and not empty decides; LANG is not tried when LC_ALL names a
    // locale that cannot be loaded.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (auto format = forLocale(value)) return *format;
        break;  // the locale that applies is not installed: the C conventions, as setlocale would give
    }
    return NumberFormat();
}

const NumberFormat& NumberFormat::current() { return currentStorage(); }
void NumberFormat::setCurrent(const NumberFormat& format) { currentStorage() = format; }
void NumberFormat::resetCurrent() { currentStorage() = fromEnvironment(); }

std::string NumberFormat::format(float value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : negative_ + "Infinity";
    if (value == 0) return "0";

    // "d.dddddde+XX": 7 significant digits, correctly rounded, with the exponent of the rounded value.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double(value)),
                                std::chars_format::scientific, 6);
    std::string_view scientific(buffer, std::size_t(result.ptr - buffer));
    std::size_t e = scientific.find('e');
    // Drops the point: 1234.5 arrives as "1.234500e+03" and gives "1234500", then "12345" once the
    // trailing zeros go, with exponent 3.
    std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
    int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = value < 0 ? negative_ : std::string();
    // Exponents from -4 to 6 are written out in full: 0.0001 and 1234567 stay plain, while 0.00001
    // becomes "1E-05" and 10000000 becomes "1E+07".
    if (exponent < -4 || exponent > 6) {
        out += digits[0];
        if (digits.size() > 1) out += decimal_ + digits.substr(1);
        out += 'E';
        out += exponent < 0 ? negative_ : "+";
        std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) magnitude.insert(0, "0");
        out += magnitude;
    } else if (exponent >= 0) {
        std::size_t integerDigits = std::size_t(exponent) + 1;
        if (digits.size() <= integerDigits) {
            // 1500 has the digits "15" and exponent 3, so two zeros fill it up to four integer
            // digits.
            out += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, integerDigits) + decimal_ + digits.substr(integerDigits);
        }
    } else {
        // 0.00012 has the digits "12" and exponent -4, so three zeros follow the separator.
        out += "0" + decimal_ + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    return out;
}

std::optional<float> NumberFormat::parse(std::string_view text) const {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    std::size_t pos = 0;
    bool negative = false;
    if (consume(text, pos, negative_) || consume(text, pos, "-"))
        negative = true;
    else
        consume(text, pos, "+");

    // Integer part, with group separators: a first group of one to three digits, then groups of exactly three.
    std::string integer, fraction;
    std::size_t firstGroup = readDigits(text, pos, integer);
    if (!group_.empty() && text.substr(pos, group_.size()) == group_) {
        // With "," as separator "1,234" passes, but ",234", "1234,567" and "12,34" do not. Digits
        // without any separator may run to any length.
        if (firstGroup == 0 || firstGroup > 3) return std::nullopt;
        while (consume(text, pos, group_))
            if (readDigits(text, pos, integer) != 3) return std::nullopt;
    }
    if (consume(text, pos, decimal_)) readDigits(text, pos, fraction);
    // One side may be empty, as in "5." or ".5", but not both, which also turns away "NaN" and
    // "Infinity".
    if (integer.empty() && fraction.empty()) return std::nullopt;

    std::string exponent;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (consume(text, pos, negative_) || consume(text, pos, "-"))
            negativeExponent = true;
        else
            consume(text, pos, "+");
        if (readDigits(text, pos, exponent) == 0) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;

    // from_chars takes no leading "+" and only "." as separator, so the parts are put together
    // afresh; the number's own sign stays out until the end.
    std::string plain = (integer.empty() ? "0" : integer) + "." + fraction + "e" + (negativeExponent ? "-" : "") +
                        (exponent.empty() ? "0" : exponent);
    float value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a float. The decimal magnitude tells which: position of the first
        // non-zero digit plus the exponent (saturated, so that a huge exponent cannot overflow).
        std::string all = integer + fraction;
        std::size_t first = all.find_first_not_of('0');
        if (first == std::string::npos) {
            value = 0;
        } else {
            long long e = 0;
            for (char c : exponent) e = std::min(e * 10 + (c - '0'), 1000000000LL);
            if (negativeExponent) e = -e;
            // "0.001e-50" has one integer digit and its first non-zero digit at index 3, so 1 - 1
            // - 3 - 50 = -53 and the result is zero; "1e50" gives 50 and is refused.
            long long magnitude = static_cast<long long>(integer.size()) - 1 - static_cast<long long>(first) + e;
            if (magnitude >= 0) return std::nullopt;  // beyond the largest float
            value = 0;                                // below the smallest subnormal
        }
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    // A zero keeps its sign, so "-0" and a negative number too small for a float both give -0.
    return negative ? -value : value;
}

std::string formatNumber(float value) { return NumberFormat::current().format(value); }
std::optional<float> parseNumber(std::string_view text) { return NumberFormat::current().parse(text); }

}  // namespace rubble
