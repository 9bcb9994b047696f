#pragma once
// The few parts of the C++20 library that the browser build's libc++ (13) lacks, filled in so that the same
// sources build there and natively: coroutines (it has them under std::experimental), std::bit_cast, and the
// floating-point to_chars and from_chars, make_unique_for_overwrite, file_clock::to_sys (as fileTimeToSys);
// and the launch policy for background work where there are no threads (kBackgroundLaunch). With a complete
// library this header only includes the standard ones.
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#include <memory>
#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
}  // namespace std
#endif

#include <charconv>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// Floating-point to_chars through the C library, whose conversions are exact (musl's in the browser).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
namespace rubble_compat {

inline to_chars_result copyOut(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, std::size_t(length));
    return {first + length, errc()};
}

// The shortest digits that read back as the same value, laid out as to_chars does: fixed or scientific,
// whichever is shorter (fixed on a tie).
template <class T>
to_chars_result shortest(char* first, char* last, T value) {
    char text[64];
    if (!(value == value) || value - value != value - value)  // NaN or infinity
        return copyOut(first, last, text, std::snprintf(text, sizeof text, "%g", double(value)));
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, double(value));
        const T back =
            sizeof(T) == sizeof(float) ? T(std::strtof(text, nullptr)) : T(std::strtod(text, nullptr));
        if (back == value) break;
    }
    // text is "[-]d[.ddd]e[+-]XX": take the sign, the digits and the exponent apart.
    const char* p = text;
    std::string sign, digits;
    if (*p == '-') sign = *p++;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += tail;
    std::string fixed = sign;
    if (exponent >= 0 && digits.size() <= std::size_t(exponent) + 1) {
        // A whole number: of the texts that long, the one nearest the value is its exact digits.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", double(value));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed += digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    } else {
        fixed += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return copyOut(first, last, best.data(), int(best.size()));
}

}  // namespace rubble_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return rubble_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return rubble_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    const char* spec = format == chars_format::scientific ? "%.*e"
                       : format == chars_format::fixed    ? "%.*f"
                                                          : "%.*g";
    char text[400];
    return rubble_compat::copyOut(first, last, text,
                                  std::snprintf(text, sizeof text, spec, precision, value));
}

}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
// Floating-point from_chars (general format) through strtof/strtod on a copy of the characters; the browser's
// C library reads '.' whatever the locale. Leading spaces and '+' are refused and "0x" is no prefix, as in
// from_chars.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
namespace rubble_compat {

template <class T>
from_chars_result readFloat(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool digitFirst = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
    const bool word = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!digitFirst && !word) return {first, errc::invalid_argument};
    // "0x..." is no hexadecimal number to the general format: it reads the 0 and stops at the x.
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = p == first ? T(0) : -T(0);
        return {p + 1, errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T read =
        sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

}  // namespace rubble_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return rubble_compat::readFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return rubble_compat::readFloat(first, last, value);
}

}  // namespace std
#endif

#include <chrono>
#include <filesystem>
namespace rubble {

// std::chrono::file_clock::to_sys, which libc++ 13 lacks; its file clock counts from the system clock's
// epoch.
inline std::chrono::system_clock::time_point fileTimeToSys(std::filesystem::file_time_type time) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(time.time_since_epoch()));
#else
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(time));
#endif
}

}  // namespace rubble

#include <future>
namespace rubble {

// The launch policy for work that runs beside the game on a thread: std::launch::async natively; deferred in
// the browser build, which has no threads (an async task there would never run, and its future never be
// ready), so the work runs where its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace rubble
