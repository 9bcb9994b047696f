#pragma once
// The one reader of the plain decimal form that level files are written in: an optional "-", digits, maybe a
// decimal separator and more digits, whose exact value one correctly rounded float operation gives (digits
// that make an integer a float holds exactly, divided by an exact power of ten). NumberFormat's reader and
// the level line reader both read numbers through it first, so they give the same bits; anything it does
// not take goes to NumberFormat's full reader.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rubble::plaindecimal {

inline constexpr std::size_t kMostDigits = 19;          // the digits fit a 64-bit integer
inline constexpr std::size_t kMostFractionDigits = 10;  // 10^10 is the largest power of ten a float holds
inline constexpr uint64_t kLargestExactMantissa = uint64_t(1) << 24;
inline constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                              1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// Whether digits read as `mantissa` (wrapping past 19 digits), `fractionDigits` of them after the
// separator, make an exact plain number.
constexpr bool isExact(uint64_t mantissa, std::size_t digits, std::size_t fractionDigits) {
    return digits > 0 && digits <= kMostDigits && fractionDigits <= kMostFractionDigits &&
           mantissa <= kLargestExactMantissa;
}

// Its value (isExact must hold).
inline float value(bool negative, uint64_t mantissa, std::size_t fractionDigits) {
    // At most 2^24, so the signed conversion (one instruction, where the unsigned one is several) is exact.
    const float magnitude = float(int64_t(mantissa)) / kExactPowersOfTen[fractionDigits];
    return negative ? -magnitude : magnitude;
}

inline bool isDigit(char c) {
    return unsigned(c - '0') <= 9;
}

// Reads the plain number that begins at `p` (before `end`), one character at a time: the end of the number
// (what follows it is the caller's to check), or null when no exact plain number begins there.
inline const char* read(const char* p, const char* end, char decimal, float& out) {
    const bool negative = p < end && *p == '-';
    p += negative;
    uint64_t mantissa = 0;  // wraps beyond 19 digits, which are refused
    auto digitRun = [&] {
        const char* start = p;
        for (; p < end && isDigit(*p); ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
        return std::size_t(p - start);
    };
    std::size_t digits = digitRun();
    std::size_t fractionDigits = 0;
    if (p < end && *p == decimal) {
        ++p;
        fractionDigits = digitRun();
        digits += fractionDigits;
    }
    if (!isExact(mantissa, digits, fractionDigits)) return nullptr;
    out = value(negative, mantissa, fractionDigits);
    return p;
}

// Bytes that readShort may read from a number's start: a sign, a word of 8 characters and the one after.
inline constexpr std::size_t kShortReadBytes = 16;

namespace detail {

inline constexpr uint64_t kEveryByte = 0x0101010101010101;

// The eight bytes at `p` as one word, the first byte lowest.
inline uint64_t loadWord(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The number that digit values (0 to 9) in the lowest `bits / 8` bytes of `values` make, the lowest byte
// first; `bits` from 8 to 56. Pairs, then fours, then the eight are joined by a multiplication each.
inline uint64_t digitsValue(uint64_t values, unsigned bits) {
    uint64_t v = values << (64 - bits);  // the digits on top, zeros below as leading zeros
    v = (v * (10 * 256 + 1)) >> 8;
    v = ((v & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
    return ((v & 0x0000ffff0000ffff) * (10000 * (uint64_t(1) << 32) + 1)) >> 32;
}

}  // namespace detail

// The same reading for a number of up to 8 characters after its sign, as most of a level's are, from one
// word: the end of the number, or null when it is longer (read takes those) or no plain number.
// kShortReadBytes at `p` must be readable, and bytes past the text's end must be neither digits nor
// `decimal` (zeros, unless `decimal` is a NUL).
inline const char* readShort(const char* p, char decimal, float& out) {
    using namespace detail;
    const bool negative = *p == '-';
    const char* number = p + negative;
    const uint64_t word = loadWord(number);
    const uint64_t values = word ^ ('0' * kEveryByte);  // digits become 0 to 9
    // Bit 8k set where byte k is no digit: 10 or more reaches 0x80 when 0x76 is added. A byte from 0x8a up
    // carries into the next one and may mark it too; a digit marked so seems to end the number, which the
    // check of the byte after the number then refuses.
    uint64_t nonDigits = (((values + 0x76 * kEveryByte) | values) >> 7) & kEveryByte;
    const unsigned integerBits = unsigned(std::countr_zero(nonDigits));  // 8 per integer digit
    if (integerBits == 64) return nullptr;
    uint64_t digitValues = values;
    unsigned endBits = integerBits;
    unsigned digitBits = integerBits;
    unsigned fractionBits = 0;
    if (char(word >> integerBits) == decimal) {
        nonDigits &= nonDigits - 1;
        endBits = unsigned(std::countr_zero(nonDigits));  // 64: the fraction fills the word
        digitBits = endBits - 8;
        fractionBits = endBits - integerBits - 8;
        // The separator taken out: the fraction's digits moved down a byte to follow the integer's.
        const uint64_t integerBytes = (uint64_t(1) << integerBits) - 1;
        digitValues = (values & integerBytes) | ((values >> 8) & ~integerBytes);
    }
    const char* numberEnd = number + endBits / 8;
    if (digitBits == 0 || isDigit(*numberEnd)) return nullptr;
    // At most 7 digits: below 2^24, exact as a float.
    out = value(negative, digitsValue(digitValues, digitBits), fractionBits / 8);
    return numberEnd;
}

}  // namespace rubble::plaindecimal
