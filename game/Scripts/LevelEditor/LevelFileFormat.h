#pragma once
// The text form of a level file: one line per piece, 11 fields joined by "//" (template name, world
// position, world rotation as Euler degrees, local scale, material name). Shared by the level writer, the
// level reader, the built-in levels and the level generator, so that all of them read and write one format.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/services/NumberFormat.h"

namespace rubble {

// One piece as a level file line holds it.
struct LevelLine {
    std::string name;  // field 0 as written (may carry "(Clone)")
    Vec3 position{0, 0, 0};
    Vec3 eulerDegrees{0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::string material;  // empty: keep the template's material
};

namespace levelfile {

inline constexpr std::string_view kSeparator = "//";
inline constexpr std::size_t kFieldCount = 11;
// The most pieces a level may hold when it is built in the editor or shared; the reader itself reads any.
inline constexpr std::size_t kPieceLimit = 600;

// Takes the next line off the front of `rest`; a line ends at LF, CRLF or a lone CR, and a last line
// without an end counts. False when nothing is left.
bool nextLine(std::string_view& rest, std::string_view& line);

// The fields of a line split at every "//" (empty fields count), at most the first kFieldCount of them.
struct Fields {
    std::array<std::string_view, kFieldCount> field;
    std::size_t count = 0;  // fields in the line, capped at kFieldCount
};
Fields splitFields(std::string_view line);

// Wraps an Euler angle in degrees once: below -0.005729578 gets 360 added, above 359.99426 gets 360
// taken off, so that tiny negative noise and a full turn both stay near 0.
float normalizeAngle(float degrees);
// The written angles of a world rotation: the engine's Euler decomposition, in degrees, normalised.
Vec3 eulerDegreesOf(Quat rotation);

// Field 0 with every "(Clone)" removed: the template's name.
std::string templateName(std::string_view field);
// The same, appended to `out`.
void appendTemplateName(std::string& out, std::string_view field);

// The line for a piece, with its end (LF), numbers in the given conventions.
void appendLine(std::string& out, const LevelLine& piece, const NumberFormat& format);

enum class ParseResult {
    Piece,      // `out` holds the piece
    Skipped,    // fewer than 11 fields
    BadNumber,  // a numeric field is not a number; `badField` says which
};
// Reads fields 1 to 9 as numbers in order (the first bad one stops it), then the name and material. `out`
// and `badField` change only when the result says so.
ParseResult parseLine(std::string_view line, const NumberFormat& format, LevelLine& out,
                      std::size_t* badField = nullptr);
// The reference reader: splitFields, then NumberFormat::parse on each number. parseLine reads the plain
// lines the writer makes in one pass of its own and hands every other line to this one; for every line both
// give the same result, the same bad field and the same name, numbers and material, to the bit.
ParseResult parseLineGeneral(std::string_view line, const NumberFormat& format, LevelLine& out,
                             std::size_t* badField = nullptr);

}  // namespace levelfile
}  // namespace rubble
