#pragma once
// Collects the pieces of one built-in level, checks that they are placed soundly (catalogue pieces only,
// nothing below the ground, no two pieces overlapping) and writes them as a level file.
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelFileFormat.h"
#include "game/templates/PieceCatalogue.h"

namespace rubble::levelgen {

struct PlacedPiece {
    const PieceShape* shape;
    Vec3 center;
    Vec3 eulerDegrees;
    std::string material;
};

class LevelBuilder {
  public:
    explicit LevelBuilder(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<PlacedPiece>& pieces() const { return pieces_; }

    // A piece of the catalogue with its centre at `center`, turned by the Euler angles (degrees).
    void add(std::string_view shape, Vec3 center, Vec3 eulerDegrees, std::string_view material);
    // The same turned about the vertical axis only.
    void add(std::string_view shape, Vec3 center, float yawDegrees, std::string_view material) {
        add(shape, center, Vec3(0, yawDegrees, 0), material);
    }

    // Problems found: unknown shapes or materials, pieces below the ground, overlapping pairs, too many
    // pieces. Empty when the level is sound.
    std::vector<std::string> problems() const;

    // The level file text, in the "C" number conventions.
    std::string text() const;

    static constexpr std::size_t kMaxPieces = 600;

  private:
    std::string name_;
    std::vector<PlacedPiece> pieces_;
    std::vector<std::string> unknown_;
};

}  // namespace rubble::levelgen
