/*
 * Finds pieces that share a position by inserting each position into a set: a refused insert means
 * an earlier piece in the tag search's list holds that spot.
 */
#include "game/Scripts/LevelEditor/RemoveOverlappingPieces.h"

#include <set>
#include <tuple>

#include "engine/core/Engine.h"

namespace rubble {

namespace {

// World positions compared coordinate by coordinate, exactly as floats.
using Spot = std::tuple<float, float, float>;

// Rotation, scale and type play no part, and pieces at x = 1 and x = 1.0001 count as apart.
Spot spotOf(const GameObject& piece) {
    const Vec3 p = piece.transform().position();
    return {p.x, p.y, p.z};
}

}  // namespace

void RemoveOverlappingPieces::appearButton() {
    std::set<Spot> met;
    for (GameObject* piece : engine().findGameObjectsWithTag("element"))
        if (!met.insert(spotOf(*piece)).second) {
            gameObject().setActive(true);
            return;
        }
}

void RemoveOverlappingPieces::removeDoublons() {
    gameObject().setActive(false);
    std::set<Spot> met;
    // With three pieces on one spot, the first insert succeeds and the other two pieces are
    // destroyed.
    for (GameObject* piece : engine().findGameObjectsWithTag("element"))
        if (!met.insert(spotOf(*piece)).second) engine().destroy(*piece);
}

}  // namespace rubble
