#pragma once
// The plain decimal form that level files are written in (an optional "-", digits, maybe a decimal separator
// and more digits) and its exact value: digits that make an integer a float holds exactly, divided by an
// exact power of ten, is one correctly rounded float operation. NumberFormat's reader and the level line
// reader both read this form, so they share these rules and give the same bits.
#include <cstddef>
#include <cstdint>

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

}  // namespace rubble::plaindecimal
