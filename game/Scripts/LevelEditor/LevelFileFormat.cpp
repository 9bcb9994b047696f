#include "Scripts/LevelEditor/LevelFileFormat.h"

namespace rubble::levelfile {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kLowestKept = -0.005729578f;  // -0.0001 radian
constexpr float kHighestKept = 359.99426f;    // 360 less the same
constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

bool nextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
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
    Fields out;
    while (out.count < kFieldCount) {
        std::size_t at = line.find(kSeparator);
        out.field[out.count++] = line.substr(0, at);
        if (at == std::string_view::npos) break;
        line.remove_prefix(at + kSeparator.size());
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
    name.reserve(field.size());
    for (std::size_t at; (at = field.find(kCloneSuffix)) != std::string_view::npos;) {
        name += field.substr(0, at);
        field.remove_prefix(at + kCloneSuffix.size());
    }
    name += field;
    return name;
}

void appendLine(std::string& out, const LevelLine& piece, const NumberFormat& format) {
    out += piece.name;
    for (Vec3 v : {piece.position, piece.eulerDegrees, piece.scale})
        for (int i = 0; i < 3; ++i) {
            out += kSeparator;
            out += format.format(v[i]);
        }
    out += kSeparator;
    out += piece.material;
    out += '\n';
}

ParseResult parseLine(std::string_view line, const NumberFormat& format, LevelLine& out,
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
