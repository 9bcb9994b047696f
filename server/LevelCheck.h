#pragma once
// The server's check of an uploaded level file: the rules of the game's level reader, written again here
// because the server links nothing of the game (tests/server/LevelCheckTest.cpp runs both on the same lines).
// Lines end at LF, CRLF or a lone CR; a line of fewer than 11 "//"-separated fields places nothing; a piece
// line whose fields 1 to 9 are not all numbers (in the "C" conventions) stops the game's reading, so such a
// level is refused; the game places at most 600 pieces.
#include <cstddef>
#include <string>
#include <string_view>

namespace rubble::server {

inline constexpr std::size_t kMaxLevelBytes = 64 * 1024;
inline constexpr std::size_t kMaxLevelPieces = 600;

enum class LevelLineKind { Piece, Skipped, BadNumber };
// One line (without its end) as the game's reader classifies it.
LevelLineKind classifyLevelLine(std::string_view line);

enum class LevelVerdict { Accepted, TooLarge, TooManyPieces, BadNumber, NoPieces };
struct LevelCheck {
    LevelVerdict verdict = LevelVerdict::Accepted;
    std::size_t pieces = 0;  // piece lines counted (up to the refusal)
    std::size_t line = 0;    // the 1-based line of a BadNumber
};
LevelCheck checkLevelText(std::string_view text);

// The reason word sent back to the game for a refused level ("too_large", "too_many_pieces"...).
const char* levelRefusalReason(LevelVerdict verdict);

}  // namespace rubble::server

namespace rubble::server {

// A level name the game can store as a file name: 1 to 64 bytes of UTF-8, no control characters, no "/", "\"
// or "." (the editor menu drops what follows a dot), and not "editor" (the editor menu hides that name).
bool isPlainLevelName(std::string_view name);
// Well-formed UTF-8 (a search's text, which a PostgreSQL text parameter must be).
bool isUtf8Text(std::string_view text);

// The name as the profile shows it ("LAST_UPLOAD=(\w+)"): every character other than an ASCII letter, digit
// or "_" becomes one "_".
std::string wordForm(std::string_view name);

}  // namespace rubble::server
