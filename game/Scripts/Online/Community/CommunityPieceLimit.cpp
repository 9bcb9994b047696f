/*
 * Counts the pieces of a level text with the game's own line reader and words the refusal when
 * there are too many; the two functions share only the limit, so the caller passes the count from
 * one to the other.
 */
#include "game/Scripts/Online/Community/CommunityPieceLimit.h"

#include "engine/services/NumberFormat.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"

namespace rubble::community {

std::size_t piecesIn(std::string_view levelText) {
    const NumberFormat format;
    std::size_t pieces = 0;
    std::string_view rest = levelText, line;
    LevelLine piece;
    while (levelfile::nextLine(rest, line))
        if (levelfile::parseLine(line, format, piece) == levelfile::ParseResult::Piece) ++pieces;
    return pieces;
}

std::string pieceLimitRefusal(const std::string& levelName, std::size_t pieces) {
    // A level exactly at the limit passes; only one more piece brings a message.
    if (pieces <= levelfile::kPieceLimit) return {};
    return "'" + levelName + "' has " + std::to_string(pieces) + " pieces, more than the " +
           std::to_string(levelfile::kPieceLimit) + " a level may hold: it was not opened or saved.";
}

}  // namespace rubble::community
