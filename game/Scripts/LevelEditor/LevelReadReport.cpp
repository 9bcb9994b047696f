/*
 * Turns the counters of a level read into two texts: summary gives the placed pieces and the count
 * for each reason, notice a shorter message without the reasons. Both rest on skipped and
 * onlyEmptyLines from the header, and separate their parts with semicolons.
 */
#include "game/Scripts/LevelEditor/LevelReadReport.h"

#include <utility>
#include <vector>

namespace rubble {

namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string LevelReadReport::summary() const {
    std::string out = "placed " + counted(placed, "piece", "pieces");
    const std::vector<std::pair<std::size_t, const char*>> reasons = {
        {shortLines, "too short"},
        {unknownPieces, "unknown piece"},
        {badNumbers, "not a number"},
        {notReached, "after the bad number"},
    };
    if (skipped() > 0) {
        out += "; left out " + counted(skipped(), "line", "lines") + ":";
        // A space leads the first non-zero reason and a comma the later ones: shortLines 2 and
        // badNumbers 1 give "left out 3 lines: 2 too short, 1 not a number".
        const char* separator = " ";
        for (const auto& [n, why] : reasons) {
            if (n == 0) continue;
            out += separator + std::to_string(n) + " " + why;
            separator = ", ";
        }
    }
    if (onlyEmptyLines()) out += "; the file holds only " + counted(emptyLines, "empty line", "empty lines");
    if (unknownMaterials > 0)
        out += "; " + counted(unknownMaterials, "piece keeps its", "pieces keep their") +
               " own material (unknown name)";
    return out;
}

std::string LevelReadReport::notice() const {
    std::string out;
    if (skipped() > 0) out = counted(skipped(), "line", "lines") + " could not be read";
    // Plain assignment loses nothing, since onlyEmptyLines requires skipped() to be 0 and the line
    // above then left the text empty.
    if (onlyEmptyLines()) out = "The level file holds only empty lines";
    if (unknownMaterials > 0) {
        if (!out.empty()) out += "; ";
        out += counted(unknownMaterials, "material was", "materials were") + " not found";
    }
    return out;
}

}  // namespace rubble
