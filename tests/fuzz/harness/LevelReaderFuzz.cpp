// Feeds arbitrary bytes to the level file's line reader, the fast half of the level fuzzing
// (LevelPlayFuzz.cpp places and plays the same inputs). Whatever the bytes, every line must read without a
// crash or a sanitizer report, and the fast reader must agree with the reference reader on every line, in
// both number forms: the same result, the same bad field, and the same name, numbers and material to the bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/services/NumberFormat.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"

namespace {

using namespace rubble;

bool sameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void readAll(std::string_view text, const NumberFormat& format) {
    std::string_view rest = text, line;
    while (levelfile::nextLine(rest, line)) {
        LevelLine fast, reference;
        std::size_t fastField = 99, referenceField = 99;
        const auto a = levelfile::parseLine(line, format, fast, &fastField);
        const auto b = levelfile::parseLineGeneral(line, format, reference, &referenceField);
        if (a != b || fastField != referenceField) std::abort();
        if (a == levelfile::ParseResult::Piece &&
            (fast.name != reference.name || fast.material != reference.material ||
             !sameBits(fast.position, reference.position) ||
             !sameBits(fast.eulerDegrees, reference.eulerDegrees) || !sameBits(fast.scale, reference.scale)))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const NumberFormat point, comma(",", ".", "-");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readAll(text, point);
    readAll(text, comma);
    return 0;
}
