#include "game/level/LevelFileFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/text/PlainDecimal.h"

namespace rubble::levelfile {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLowestKept = -0.005729578f;  // -0.0001 radian
constexpr float kHighestKept = 359.99426f;    // 360 less the same
constexpr std::string_view kCloneSuffix = "(Clone)";

// Where the first LF or CR of `text` is, or its size. Both are looked for a block at a time, so that in a
// file of lone CRs the search for an LF does not run to the end of the file for every line.
std::size_t lineEnd(std::string_view text) {
    constexpr std::size_t kBlock = 256;
    for (std::size_t at = 0; at < text.size(); at += kBlock) {
        const char* block = text.data() + at;
        const std::size_t n = std::min(kBlock, text.size() - at);
        const void* lf = std::memchr(block, '\n', n);
        const std::size_t beforeLf = lf ? std::size_t(static_cast<const char*>(lf) - block) : n;
        if (const void* cr = std::memchr(block, '\r', beforeLf))
            return at + std::size_t(static_cast<const char*>(cr) - block);
        if (lf) return at + beforeLf;
    }
    return text.size();
}

// Where the next "//" begins at or after `p`, or `end`.
const char* findSeparator(const char* p, const char* end) {
    while (const void* slash = std::memchr(p, '/', std::size_t(end - p))) {
        p = static_cast<const char*>(slash);
        if (p + 1 < end && p[1] == '/') return p;
        ++p;
    }
    return end;
}

// Whether the text at `p` begins with "//".
bool atSeparator(const char* p, const char* end) {
    return end - p >= 2 && p[0] == '/' && p[1] == '/';
}

// Lines up to this long are read in one pass from a copy padded with plaindecimal::kShortReadBytes zeros
// (neither digits nor separators), so that a number can be read a word at a time at any field; longer ones,
// which no writer makes, go to the general reader.
constexpr std::size_t kLongestPlainLine = 240;

// The plain number that fills the field at `p` (in the padded copy) and its "//": the start of the next
// field, or null when the field is anything else.
const char* readPlainField(const char* p, const char* end, char decimal, float& out) {
    // A lone digit, as scales of 1 and angles of 0 are written, is taken at once.
    if (std::memcmp(p + 1, "//", 2) == 0 && plaindecimal::isDigit(p[0])) {
        out = float(p[0] - '0');
        return p + 1 + kSeparator.size();
    }
    // Most numbers a word at a time; the padding lets the two bytes after one be compared without a bound.
    const char* number = plaindecimal::readShort(p, decimal, out);
    if (number && std::memcmp(number, "//", 2) == 0) return number + kSeparator.size();
    // Longer ones a character at a time.
    number = plaindecimal::read(p, end, decimal, out);
    return number && atSeparator(number, end) ? number + kSeparator.size() : nullptr;
}

}  // namespace

bool nextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t end = lineEnd(rest);
    if (end == rest.size()) {
        line = rest;
        rest = {};
        return true;
    }
    line = rest.substr(0, end);
    std::size_t next = end + 1;
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
    rest.remove_prefix(next);
    return true;
}

Fields splitFields(std::string_view line) {
    static_assert(kSeparator == "//");
    Fields out;
    const char* end = line.data() + line.size();
    for (const char* fieldStart = line.data(); out.count < kFieldCount;) {
        const char* separator = findSeparator(fieldStart, end);
        out.field[out.count++] = std::string_view(fieldStart, std::size_t(separator - fieldStart));
        if (separator == end) break;
        fieldStart = separator + kSeparator.size();
    }
    return out;
}

float normalizeAngle(float degrees) {
    if (degrees < kLowestKept) return degrees + 360.0f;
    if (degrees > kHighestKept) return degrees - 360.0f;
    return degrees;
}

Vec3 eulerDegreesOf(Quat rotation) {
    Vec3 radians = toEulerRadians(rotation);
    return {normalizeAngle(radians.x * kDegreesPerRadian), normalizeAngle(radians.y * kDegreesPerRadian),
            normalizeAngle(radians.z * kDegreesPerRadian)};
}

std::string templateName(std::string_view field) {
    std::string name;
    appendTemplateName(name, field);
    return name;
}

void appendTemplateName(std::string& out, std::string_view field) {
    for (std::size_t at; (at = field.find(kCloneSuffix)) != std::string_view::npos;) {
        out += field.substr(0, at);
        field.remove_prefix(at + kCloneSuffix.size());
    }
    out += field;
}

void appendLine(std::string& out, const LevelLine& piece, const NumberFormat& format) {
    out += piece.name;
    for (Vec3 v : {piece.position, piece.eulerDegrees, piece.scale})
        for (int i = 0; i < 3; ++i) {
            out += kSeparator;
            format.appendTo(out, v[i]);
        }
    out += kSeparator;
    out += piece.material;
    out += '\n';
}

// A line whose numbers are all in the plain form is read here in one pass, and any other line by the
// general reader, whole.
ParseResult parseLine(std::string_view line, const NumberFormat& format, LevelLine& out,
                      std::size_t* badField) {
    auto general = [&] { return parseLineGeneral(line, format, out, badField); };
    // A one-character decimal separator, as the plain form has, but not "/": that could end a number inside
    // a "//" run, where splitFields would not; nor a NUL, which the padding is made of.
    const std::string& decimalSeparator = format.decimalSeparator();
    const char decimal = decimalSeparator[0];
    if (decimalSeparator.size() != 1 || decimal == '/' || decimal == '\0' || line.empty() ||
        line.size() > kLongestPlainLine)
        return general();

    char text[kLongestPlainLine + plaindecimal::kShortReadBytes];
    std::memcpy(text, line.data(), line.size());
    std::memset(text + line.size(), 0, plaindecimal::kShortReadBytes);
    const char* end = text + line.size();
    const char* nameEnd = findSeparator(text, end);
    if (nameEnd == end) return general();
    float numbers[9];
    const char* p = nameEnd + kSeparator.size();
    for (float& number : numbers)
        if (!(p = readPlainField(p, end, decimal, number))) return general();
    const char* materialEnd = findSeparator(p, end);
    out.name.assign(text, std::size_t(nameEnd - text));
    out.position = {numbers[0], numbers[1], numbers[2]};
    out.eulerDegrees = {numbers[3], numbers[4], numbers[5]};
    out.scale = {numbers[6], numbers[7], numbers[8]};
    out.material.assign(p, std::size_t(materialEnd - p));
    return ParseResult::Piece;
}

ParseResult parseLineGeneral(std::string_view line, const NumberFormat& format, LevelLine& out,
                             std::size_t* badField) {
    Fields f = splitFields(line);
    if (f.count < kFieldCount) return ParseResult::Skipped;
    float numbers[9];
    for (std::size_t i = 0; i < 9; ++i) {
        std::optional<float> n = format.parse(f.field[i + 1]);
        if (!n) {
            if (badField) *badField = i + 1;
            return ParseResult::BadNumber;
        }
        numbers[i] = *n;
    }
    out.name.assign(f.field[0]);
    out.position = {numbers[0], numbers[1], numbers[2]};
    out.eulerDegrees = {numbers[3], numbers[4], numbers[5]};
    out.scale = {numbers[6], numbers[7], numbers[8]};
    out.material.assign(f.field[10]);
    return ParseResult::Piece;
}

}  // namespace rubble::levelfile
