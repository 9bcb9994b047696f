#include "engine/text/NumberFormat.h"

#include "engine/core/StdCompat.h"  // bit_cast, floating-point from_chars and to_chars
#include "engine/text/PlainDecimal.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace rubble {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

NumberFormat& currentStorage() {
    static NumberFormat format = NumberFormat::fromEnvironment();
    return format;
}

// Moves `p` past a run of digits, adding them to `mantissa` (which wraps when there are over 19; `count`
// tells); returns how many.
std::size_t readDigits(const char*& p, const char* end, uint64_t& mantissa, std::size_t& count) {
    const char* start = p;
    for (; p < end && isDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
    count += std::size_t(p - start);
    return std::size_t(p - start);
}

// Moves `p` past `what` when the text at `p` begins with it (never for an empty `what`).
bool consume(const char*& p, const char* end, std::string_view what) {
    const std::size_t n = what.size();
    if (n == 0 || std::size_t(end - p) < n) return false;
    if (n == 1 ? *p != what[0] : std::memcmp(p, what.data(), n) != 0) return false;
    p += n;
    return true;
}

// A sign at `p`: the locale's negative sign or "-" (true), or "+" or none (false).
bool consumeSign(const char*& p, const char* end, std::string_view negative) {
    if (consume(p, end, negative) || consume(p, end, "-")) return true;
    consume(p, end, "+");
    return false;
}

// The parts of a number's text, as the reader found them.
struct NumberParts {
    bool negative = false;
    std::string_view integer;  // the integer digits, group separators included
    std::size_t integerDigits = 0;
    std::string_view fraction;
    bool negativeExponent = false;
    std::string_view exponent;  // its digits
    uint64_t mantissa = 0;      // the integer and fraction digits as one number, exact up to 19 digits
    std::size_t mantissaDigits = 0;
};

using plaindecimal::kExactPowersOfTen;

// The value when a single float operation gives it correctly rounded: digits that make an integer a float
// holds exactly, times or divided by an exact power of ten. This covers the numbers of a level file.
std::optional<float> exactValue(const NumberParts& n) {
    if (n.mantissaDigits > plaindecimal::kMostDigits || n.mantissa > plaindecimal::kLargestExactMantissa ||
        n.exponent.size() > 4)
        return std::nullopt;
    int exponent = 0;
    for (char c : n.exponent) exponent = exponent * 10 + (c - '0');
    if (n.negativeExponent) exponent = -exponent;
    exponent -= int(n.fraction.size());
    if (exponent < -10 || exponent > 10) return std::nullopt;
    const float digits = float(n.mantissa);
    const float value =
        exponent < 0 ? digits / kExactPowersOfTen[-exponent] : digits * kExactPowersOfTen[exponent];
    return n.negative ? -value : value;
}

// Any other value, through from_chars: the digits gathered in the form it reads, "III.FFFe-EE".
std::optional<float> generalValue(const NumberParts& n) {
    std::string plain;
    for (char c : n.integer)
        if (isDigit(c)) plain += c;
    if (plain.empty()) plain += '0';
    plain += '.';
    plain += n.fraction;
    plain += 'e';
    if (n.negativeExponent) plain += '-';
    plain += n.exponent.empty() ? std::string_view("0") : n.exponent;

    float value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a float. The decimal magnitude tells which: position of the first
        // non-zero digit plus the exponent (saturated, so that a huge exponent cannot overflow).
        const std::string all = plain.substr(0, n.integerDigits) + std::string(n.fraction);
        const std::size_t first = all.find_first_not_of('0');
        if (first == std::string::npos) {
            value = 0;
        } else {
            long long e = 0;
            for (char c : n.exponent) e = std::min(e * 10 + (c - '0'), 1000000000LL);
            if (n.negativeExponent) e = -e;
            const long long magnitude =
                static_cast<long long>(n.integerDigits) - 1 - static_cast<long long>(first) + e;
            if (magnitude >= 0) return std::nullopt;  // beyond the largest float
            value = 0;                                // below the smallest subnormal
        }
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return n.negative ? -value : value;
}

// Powers of ten up to 10^12, exact as integers.
constexpr uint64_t kPowersOfTen[] = {1,           10,           100,          1000,      10000,
                                     100000,      1000000,      10000000,     100000000, 1000000000,
                                     10000000000, 100000000000, 1000000000000};

// The 7 significant digits of `magnitude` (finite, above 0), written to digits[0..6], rounded to nearest,
// ties to even, and the decimal exponent of the rounded value: 1234567.5 gives "1234568" and 6.
void sevenSignificantDigits(float magnitude, char* digits, int& exponent) {
    // From 1E-05 to 1E+07 in exact integer arithmetic: the float is mantissa / 2^shift, so
    // mantissa * 10^(6 - exponent) / 2^shift is the value scaled to seven integer digits, and the bits
    // shifted out say how to round.
    if (magnitude >= 1e-5f && magnitude < 1e7f) {
        const uint32_t bits = std::bit_cast<uint32_t>(magnitude);  // normal in this range
        const uint64_t mantissa = (bits & 0x7fffffu) | 0x800000u;
        const int binaryExponent = int(bits >> 23) - 127;  // magnitude is in [2^e, 2^(e+1))
        const int shift = 23 - binaryExponent;             // 0 to 40 in this range
        int decimal = (binaryExponent * 1233) >> 12;       // floor(e * log10(2)), or one below
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int scale = 6 - decimal;
            if (scale < 0 || scale > 12) break;
            const uint64_t scaled = mantissa * kPowersOfTen[scale];  // below 2^24 * 10^12 < 2^64
            uint64_t whole = scaled >> shift;
            if (shift > 0) {
                const uint64_t rest = scaled & ((uint64_t(1) << shift) - 1);
                const uint64_t half = uint64_t(1) << (shift - 1);
                if (rest > half || (rest == half && (whole & 1))) ++whole;
            }
            if (whole < 1000000) {  // the estimate of the exponent was one too high
                --decimal;
                continue;
            }
            if (whole >= 10000000) {
                if ((scaled >> shift) >= 10000000) {  // one too low
                    ++decimal;
                    continue;
                }
                whole = 1000000;  // rounding carried into an eighth digit: 9999999.5 is 1E+07
                ++decimal;
            }
            for (int i = 6; i >= 0; --i, whole /= 10) digits[i] = char('0' + whole % 10);
            exponent = decimal;
            return;
        }
    }
    // Elsewhere the library's exact conversion: "d.dddddde+XX".
    char scientific[32];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, double(magnitude),
                                    std::chars_format::scientific, 6)
                          .ptr;
    digits[0] = scientific[0];
    std::memcpy(digits + 1, scientific + 2, 6);
    const char* e = scientific + 8;  // the 'e'
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
}

}  // namespace

NumberFormat::NumberFormat(std::string decimalSeparator, std::string groupSeparator, std::string negativeSign)
    : decimal_(std::move(decimalSeparator)),
      group_(std::move(groupSeparator)),
      negative_(std::move(negativeSign)) {
    if (decimal_.empty()) decimal_.assign(1, '.');
    if (negative_.empty()) negative_.assign(1, '-');
    if (group_ == decimal_) group_.clear();
}

std::optional<NumberFormat> NumberFormat::forLocale(const std::string& name) {
    locale_t locale = ::newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, name.c_str(), locale_t(nullptr));
    if (!locale) return std::nullopt;
        // POSIX keeps the negative sign with the monetary conventions only; it is "-" or empty in nearly
        // every locale, and empty means "-".
#ifdef NEGATIVE_SIGN
    const char* negative = ::nl_langinfo_l(NEGATIVE_SIGN, locale);
#else
    const char* negative = "";  // a C library without monetary conventions (the browser build's)
#endif
    NumberFormat format(::nl_langinfo_l(RADIXCHAR, locale), ::nl_langinfo_l(THOUSEP, locale), negative);
    ::freelocale(locale);
    return format;
}

NumberFormat NumberFormat::fromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (auto format = forLocale(value)) return *format;
        break;  // the locale that applies is not installed: the C conventions, as setlocale would give
    }
    return NumberFormat();
}

const NumberFormat& NumberFormat::current() {
    return currentStorage();
}
void NumberFormat::setCurrent(const NumberFormat& format) {
    currentStorage() = format;
}
void NumberFormat::resetCurrent() {
    currentStorage() = fromEnvironment();
}

std::string NumberFormat::format(float value) const {
    std::string out;
    appendTo(out, value);
    return out;
}

void NumberFormat::appendTo(std::string& out, float value) const {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        if (value < 0) out += negative_;
        out += "Infinity";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }

    char digits[16] = {};  // seven, and room to copy eight at a time from any of them
    int exponent = 0;
    sevenSignificantDigits(std::fabs(value), digits, exponent);
    std::size_t count = 7;
    while (count > 1 && digits[count - 1] == '0') --count;

    // Made in a buffer on the stack and appended once. The longest form: two signs, a decimal separator,
    // seven digits, up to four zeros, "E" and three exponent digits; eight more bytes let digits be copied
    // eight at a time. Separators too long for the buffer (no locale has them) take a heap buffer.
    const std::size_t longest = 2 * negative_.size() + decimal_.size() + 16 + 8;
    char local[64];
    std::string spill;
    if (longest > sizeof local) spill.resize(longest);
    char* const begin = longest > sizeof local ? spill.data() : local;
    char* p = begin;
    auto put = [&p](const std::string& what) {
        if (what.size() == 1) {
            *p++ = what[0];
        } else {
            std::memcpy(p, what.data(), what.size());
            p += what.size();
        }
    };
    auto putDigits = [&p](const char* from, std::size_t n) {
        std::memcpy(p, from, 8);
        p += n;
    };
    if (value < 0) put(negative_);
    if (exponent < -4 || exponent > 6) {
        *p++ = digits[0];
        if (count > 1) {
            put(decimal_);
            putDigits(digits + 1, count - 1);
        }
        *p++ = 'E';
        if (exponent < 0)
            put(negative_);
        else
            *p++ = '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) *p++ = '0';
        p = std::to_chars(p, begin + longest, magnitude).ptr;
    } else if (exponent >= 0) {
        const std::size_t integerDigits = std::size_t(exponent) + 1;
        if (count <= integerDigits) {
            putDigits(digits, count);
            for (std::size_t i = count; i < integerDigits; ++i) *p++ = '0';
        } else {
            putDigits(digits, integerDigits);
            put(decimal_);
            putDigits(digits + integerDigits, count - integerDigits);
        }
    } else {
        *p++ = '0';
        put(decimal_);
        for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
        putDigits(digits, count);
    }
    out.append(begin, p);
}

std::optional<float> NumberFormat::parse(std::string_view text) const {
    // The common text, plain decimals, in one tight pass; the full reader takes anything else.
    if (decimal_.size() == 1) {
        const char* end = text.data() + text.size();
        float plain = 0;
        if (const char* read = plaindecimal::read(text.data(), end, decimal_[0], plain); read && read == end)
            return plain;
    }

    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && isBlank(*p)) ++p;
    while (end > p && isBlank(end[-1])) --end;

    NumberParts n;
    n.negative = consumeSign(p, end, negative_);

    // Integer part, with group separators: a first group of one to three digits, then groups of exactly
    // three.
    const char* integerStart = p;
    n.integerDigits = readDigits(p, end, n.mantissa, n.mantissaDigits);
    if (!group_.empty() && consume(p, end, group_)) {
        if (n.integerDigits == 0 || n.integerDigits > 3) return std::nullopt;
        do {
            if (readDigits(p, end, n.mantissa, n.mantissaDigits) != 3) return std::nullopt;
            n.integerDigits += 3;
        } while (consume(p, end, group_));
    }
    n.integer = std::string_view(integerStart, std::size_t(p - integerStart));
    if (consume(p, end, decimal_)) {
        const char* fractionStart = p;
        readDigits(p, end, n.mantissa, n.mantissaDigits);
        n.fraction = std::string_view(fractionStart, std::size_t(p - fractionStart));
    }
    if (n.mantissaDigits == 0) return std::nullopt;

    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        n.negativeExponent = consumeSign(p, end, negative_);
        const char* exponentStart = p;
        while (p < end && isDigit(*p)) ++p;
        n.exponent = std::string_view(exponentStart, std::size_t(p - exponentStart));
        if (n.exponent.empty()) return std::nullopt;
    }
    if (p != end) return std::nullopt;

    if (std::optional<float> exact = exactValue(n)) return exact;
    return generalValue(n);
}

std::string formatNumber(float value) {
    return NumberFormat::current().format(value);
}
std::optional<float> parseNumber(std::string_view text) {
    return NumberFormat::current().parse(text);
}

}  // namespace rubble
