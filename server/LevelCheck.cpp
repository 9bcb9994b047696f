/*
 * Judges what players send: the text of a level, and the names and searches that go with it.
 * checkLevelText cuts the text into lines, has each one classified by its "//"-separated fields,
 * and stops at the first reason to refuse; levelRefusalReason turns that verdict into a word. The
 * name functions share one UTF-8 decoder and advance by the sequence length it returns. Nothing is
 * kept between calls.
 */
#include "server/LevelCheck.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace rubble::server {

namespace {

constexpr std::string_view kSeparator = "//";
constexpr std::size_t kFieldCount = 11;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as the game reads it in the "C" conventions: blanks around, an optional sign, digits with an
// optional "." and fraction (at least one digit in all), an optional exponent, within the range of float.
bool isNumber(std::string_view text) {
    // The blanks at both ends are cut first, so that the final comparison of `p` with `e` rejects
    // whatever is left over inside, as in "1 2" or "1x".
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::size_t p = b;
    if (p < e && (text[p] == '-' || text[p] == '+')) ++p;
    std::size_t digits = 0;
    while (p < e && isDigit(text[p])) ++p, ++digits;
    if (p < e && text[p] == '.') {
        ++p;
        while (p < e && isDigit(text[p])) ++p, ++digits;
    }
    // "5." and ".5" pass, while ".", "+" and words such as "inf" stop here.
    if (digits == 0) return false;
    if (p < e && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < e && (text[p] == '-' || text[p] == '+')) ++p;
        std::size_t exponentDigits = 0;
        while (p < e && isDigit(text[p])) ++p, ++exponentDigits;
        // strtod would read "1e" as 1 and leave the "e"; here the whole field must be a number.
        if (exponentDigits == 0) return false;
    }
    if (p != e) return false;
    // The server never changes the C library's locale, so strtod reads "." as the decimal point.
    const std::string number(text.substr(b, e - b));
    // strtod needs a terminating NUL, which a view into the middle of a line does not have, hence
    // the copy.
    const double value = std::strtod(number.c_str(), nullptr);
    // "1e39" is finite as a double but beyond the largest float (about 3.4e38), so it is refused.
    // A number too small for float becomes 0 and passes.
    return std::isfinite(static_cast<float>(value));
}

// Takes the next line off `rest` (LF, CRLF or a lone CR end it; a last line without an end counts).
bool nextLine(std::string_view& rest, std::string_view& line) {
    // A line end at the very end of the text opens no further line: "a\n" is one line, "a\n\nb" is
    // three.
    if (rest.empty()) return false;
    const std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = rest;
        rest = {};
        return true;
    }
    line = rest.substr(0, end);
    std::size_t next = end + 1;
    // CRLF must count as one end, or the line numbers reported for a bad number would run ahead.
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
    rest.remove_prefix(next);
    return true;
}

}  // namespace

// Cuts from the left without overlap, so "a///b" gives "a" and "/b". Cutting stops after the
// eleventh field, and anything behind a further separator is ignored. Fields 0 and 10 may hold any
// text.
LevelLineKind classifyLevelLine(std::string_view line) {
    std::string_view fields[kFieldCount];
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < kFieldCount) {
        const std::size_t at = line.find(kSeparator, start);
        fields[count++] =
            line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (at == std::string_view::npos) break;
        start = at + kSeparator.size();
    }
    if (count < kFieldCount) return LevelLineKind::Skipped;
    for (std::size_t i = 1; i <= 9; ++i)
        if (!isNumber(fields[i])) return LevelLineKind::BadNumber;
    return LevelLineKind::Piece;
}

LevelCheck checkLevelText(std::string_view text) {
    LevelCheck check;
    // Tested before any line is read, so the work below is bounded by kMaxLevelBytes.
    if (text.size() > kMaxLevelBytes) {
        check.verdict = LevelVerdict::TooLarge;
        return check;
    }
    std::string_view rest = text, line;
    for (std::size_t number = 1; nextLine(rest, line); ++number) {
        switch (classifyLevelLine(line)) {
            case LevelLineKind::Skipped:
                // Goes on with the for loop, so skipped lines still count in `number`.
                continue;
            case LevelLineKind::BadNumber:
                check.verdict = LevelVerdict::BadNumber;
                check.line = number;
                return check;
            case LevelLineKind::Piece:
                // The 600th piece is accepted and the 601st refused, leaving `pieces` at 601. The
                // first refusal met wins: a bad number further down is not reached.
                if (++check.pieces > kMaxLevelPieces) {
                    check.verdict = LevelVerdict::TooManyPieces;
                    return check;
                }
        }
    }
    // Covers an empty text as well as one whose lines were all skipped.
    if (check.pieces == 0) check.verdict = LevelVerdict::NoPieces;
    return check;
}

// The switch has no default, so a compiler can warn when a new verdict lacks its word; the last
// return serves only values outside the enum.
const char* levelRefusalReason(LevelVerdict verdict) {
    switch (verdict) {
        case LevelVerdict::Accepted:
            return "accepted";
        case LevelVerdict::TooLarge:
            return "too_large";
        case LevelVerdict::TooManyPieces:
            return "too_many_pieces";
        case LevelVerdict::BadNumber:
            return "bad_level";
        case LevelVerdict::NoPieces:
            return "empty_level";
    }
    return "bad_level";
}

}  // namespace rubble::server

namespace rubble::server {

namespace {

// The length of the UTF-8 sequence at `p` (1 to 4), or 0 when it is not well formed.
std::size_t utf8Length(std::string_view s, std::size_t p) {
    const auto c = static_cast<unsigned char>(s[p]);
    std::size_t n = 0;
    // The smallest value that needs `n` bytes; anything below it was encoded longer than
    // necessary.
    unsigned min = 0;
    unsigned value = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, min = 0x80, value = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, min = 0x800, value = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, min = 0x10000, value = c & 0x07;
    else
        return 0;
    // The sequence is cut off by the end of the text; the loop below relies on this test to stay
    // within it.
    if (p + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto d = static_cast<unsigned char>(s[p + i]);
        if ((d & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        value = (value << 6) | (d & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0), values past the last code point (F4 90 80 80 gives
    // 0x110000) and surrogates (ED A0 80 gives 0xD800).
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return n;
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool isUtf8Text(std::string_view text) {
    for (std::size_t p = 0; p < text.size();) {
        const std::size_t n = utf8Length(text, p);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

bool isPlainLevelName(std::string_view name) {
    // The limit is in bytes, so 32 two-byte letters fill it. Only the exact spelling "editor" is
    // refused here.
    if (name.empty() || name.size() > 64 || name == "editor") return false;
    for (std::size_t p = 0; p < name.size();) {
        const std::size_t n = utf8Length(name, p);
        if (n == 0) return false;
        const char c = name[p];
        if (n == 1 &&
            (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '.'))
            return false;
        p += n;
    }
    return true;
}

std::string wordForm(std::string_view name) {
    std::string out;
    for (std::size_t p = 0; p < name.size();) {
        const std::size_t n = utf8Length(name, p);
        if (n == 1 && isWordChar(name[p]))
            out += name[p];
        else
            out += '_';
        // A malformed byte becomes one "_" and is stepped over alone; adding its length of 0 would
        // loop forever. A well-formed "é" takes two bytes but gives a single "_".
        p += n == 0 ? 1 : n;
    }
    return out;
}

}  // namespace rubble::server
