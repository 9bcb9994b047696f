#pragma once
// What a read of a level file placed and what it left out, and why; the level reader logs its summary and
// the play scene and the editor show the player its notice.
#include <cstddef>
#include <string>

namespace rubble {

struct LevelReadReport {
    std::size_t placed = 0;
    std::size_t shortLines = 0;        // fewer than 11 fields
    std::size_t unknownPieces = 0;     // no template of that name
    std::size_t unknownMaterials = 0;  // placed, with the template's own material
    std::size_t badNumbers = 0;        // a field that is not a number: the reading stops there
    std::size_t notReached = 0;        // lines after a bad number, never read
    std::size_t emptyLines = 0;        // blank: no fault, unless they are all the file holds

    // Lines that placed no piece.
    std::size_t skipped() const { return shortLines + unknownPieces + badNumbers + notReached; }
    bool onlyEmptyLines() const { return placed == 0 && skipped() == 0 && emptyLines > 0; }
    bool clean() const { return skipped() == 0 && unknownMaterials == 0 && !onlyEmptyLines(); }
    // For the log: "placed 10 pieces; left out 3 lines: 2 too short, 1 unknown piece".
    std::string summary() const;
    // For the player, empty when nothing was left out: "12 lines could not be read".
    std::string notice() const;
};

}  // namespace rubble
