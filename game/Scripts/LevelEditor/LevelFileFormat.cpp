#include "Scripts/LevelEditor/LevelFileFormat.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/services/PlainDecimal.h"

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

// The plain number that fills the field at `p` and its "//", one character at a time: the start of the next
// field, or null when the field is anything else.
const char* readPlainFieldBytewise(const char* p, const char* end, char decimal, float& out) {
    const bool negative = p < end && *p == '-';
    p += negative;
    uint64_t mantissa = 0;  // wraps beyond 19 digits, which are refused
    auto digitRun = [&] {
        const char* start = p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) mantissa = mantissa * 10 + uint64_t(*p - '0');
        return std::size_t(p - start);
    };
    std::size_t digits = digitRun();
    std::size_t fractionDigits = 0;
    if (p < end && *p == decimal) {
        ++p;
        fractionDigits = digitRun();
        digits += fractionDigits;
    }
    if (!plaindecimal::isExact(mantissa, digits, fractionDigits) || !atSeparator(p, end)) return nullptr;
    out = plaindecimal::value(negative, mantissa, fractionDigits);
    return p + kSeparator.size();
}

constexpr uint64_t kEveryByte = 0x0101010101010101;
// Bytes the word at a time reader may read from a field's start: a sign, 8 characters and "//" make 11.
constexpr std::size_t kShortFieldBytes = 16;
// Lines up to this long are read in one pass from a copy padded with kShortFieldBytes zeros (neither digits
// nor separators), so that a word can be read at any field; longer ones, which no writer makes, go to the
// general reader.
constexpr std::size_t kLongestPlainLine = 240;

// The eight bytes at `p` as one word, the first byte lowest.
uint64_t loadWord(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The number that digit values (0 to 9) in the lowest `bits / 8` bytes of `values` make, the lowest byte
// first; `bits` from 8 to 56. Pairs, then fours, then the eight are joined by a multiplication each.
uint64_t digitsValue(uint64_t values, unsigned bits) {
    uint64_t v = values << (64 - bits);  // the digits on top, zeros below as leading zeros
    v = (v * (10 * 256 + 1)) >> 8;
    v = ((v & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
    return ((v & 0x0000ffff0000ffff) * (10000 * (uint64_t(1) << 32) + 1)) >> 32;
}

// The same reading for a number of up to 8 characters after its sign, as most of a level's are, from one
// word: the start of the next field, or null when the field is not such a number. kShortFieldBytes at `p`
// must be readable. Whatever the word holds, a number is only taken when "//" follows it in the text.
const char* readShortPlainField(const char* p, char decimal, float& out) {
    // A lone digit, as scales of 1 and angles of 0 are written, needs no word.
    if (p[1] == '/' && p[2] == '/' && unsigned(p[0] - '0') <= 9) {
        out = float(p[0] - '0');
        return p + 1 + kSeparator.size();
    }
    const bool negative = *p == '-';
    const char* number = p + negative;
    const uint64_t word = loadWord(number);
    const uint64_t values = word ^ ('0' * kEveryByte);  // digits become 0 to 9
    // Bit 8k set where byte k is no digit: 10 or more reaches 0x80 when 0x76 is added. A byte from 0x8a up
    // carries into the next one and may mark it too; a digit marked so ends the number before its "//".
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
    if (digitBits == 0 || std::memcmp(numberEnd, "//", 2) != 0) return nullptr;
    // At most 7 digits: below 2^24, exact as a float.
    out = plaindecimal::value(negative, digitsValue(digitValues, digitBits), fractionBits / 8);
    return numberEnd + kSeparator.size();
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
    // a "//" run, where splitFields would not.
    const std::string& decimalSeparator = format.decimalSeparator();
    const char decimal = decimalSeparator[0];
    if (decimalSeparator.size() != 1 || decimal == '/' || line.empty() || line.size() > kLongestPlainLine)
        return general();

    char text[kLongestPlainLine + kShortFieldBytes];
    std::memcpy(text, line.data(), line.size());
    std::memset(text + line.size(), 0, kShortFieldBytes);
    const char* end = text + line.size();
    const char* nameEnd = findSeparator(text, end);
    if (nameEnd == end) return general();
    float numbers[9];
    const char* p = nameEnd + kSeparator.size();
    for (float& number : numbers) {
        // Numbers longer than a word, a character at a time.
        const char* next = readShortPlainField(p, decimal, number);
        if (!next && !(next = readPlainFieldBytewise(p, end, decimal, number))) return general();
        p = next;
    }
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
