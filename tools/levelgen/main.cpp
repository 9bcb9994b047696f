// levelgen: builds the game's built-in levels. `levelgen [FOLDER]` writes Level1.txt ... Level24.txt (by
// default into the repository's resources/levels); `levelgen --check FOLDER` tells whether the files there
// are what it makes. Either way a level whose pieces overlap, go below the ground or number more than 600
// is refused.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "tools/levelgen/Structures.h"

namespace {

namespace fs = std::filesystem;
using rubble::levelgen::LevelBuilder;

bool sound(const LevelBuilder& level) {
    auto problems = level.problems();
    for (const auto& p : problems)
        std::fprintf(stderr, "levelgen: %s: %s\n", level.name().c_str(), p.c_str());
    return problems.empty();
}

// Same pieces in the same order, numbers equal to the last written digit or so (the maths library may
// round a sine differently in the seventh digit).
bool sameLevel(const std::string& stored, const std::string& made) {
    const rubble::NumberFormat c;
    std::string_view a = stored, b = made, lineA, lineB;
    for (;;) {
        const bool moreA = rubble::levelfile::nextLine(a, lineA),
                   moreB = rubble::levelfile::nextLine(b, lineB);
        if (moreA != moreB) return false;
        if (!moreA) return true;
        rubble::LevelLine x, y;
        if (rubble::levelfile::parseLine(lineA, c, x) != rubble::levelfile::ParseResult::Piece ||
            rubble::levelfile::parseLine(lineB, c, y) != rubble::levelfile::ParseResult::Piece)
            return false;
        if (x.name != y.name || x.material != y.material) return false;
        for (auto [u, v] :
             {std::pair{x.position, y.position}, {x.eulerDegrees, y.eulerDegrees}, {x.scale, y.scale}})
            for (int i = 0; i < 3; ++i)
                if (std::abs(u[i] - v[i]) > 1e-4f * std::max(1.0f, std::abs(v[i]))) return false;
    }
}

int writeAll(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    int failures = 0;
    for (const LevelBuilder& level : rubble::levelgen::builtInLevels()) {
        if (!sound(level)) {
            ++failures;
            continue;
        }
        std::string error;
        if (!rubble::writeFileAtomically(folder / (level.name() + ".txt"), level.text(), &error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-8s %3zu pieces\n", level.name().c_str(), level.pieces().size());
    }
    return failures == 0 ? 0 : 1;
}

int checkAll(const fs::path& folder) {
    int failures = 0;
    for (const LevelBuilder& level : rubble::levelgen::builtInLevels()) {
        if (!sound(level)) ++failures;
        std::string error;
        auto stored = rubble::readWholeFile(folder / (level.name() + ".txt"), &error);
        if (!stored || !sameLevel(*stored, level.text())) {
            std::fprintf(stderr, "levelgen: %s.txt differs from what the generator makes\n",
                         level.name().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || argc > 3 || (first == "--check" && argc != 3)) {
        std::printf("usage: levelgen [FOLDER]\n       levelgen --check FOLDER\n");
        return first == "--help" ? 0 : 2;
    }
    if (first == "--check") return checkAll(argv[2]);
    return writeAll(argc > 1 ? fs::path(first) : fs::path(RUBBLE_RESOURCE_DIR) / "levels");
}
