#pragma once
// How much of a level the player has wrecked, from its pieces alone (no engine, no window): the share of
// pieces knocked out of place, how far the top of the structure has come down, and the stars the share earns.
// A piece is out once it has moved more than its own size from where it stood at the start, once it has left
// play (taken by the bouncing ball, fallen into the cleaner), or once it has burnt out; and it stays out, so
// that a piece rocking back into place does not take the share back down.
#include <array>
#include <vector>

#include "engine/math/Math.h"

namespace rubble {

struct WreckTally {
    int pieces = 0;
    int knockedOut = 0;
    float sharePercent = 0;  // knockedOut of pieces, 0 for a level without pieces
    float fallPercent =
        0;          // how far the highest piece in play sits below the start's top, of the level's height
    int stars = 0;  // 0..3, from sharePercent
};

class WreckScore {
  public:
    // The shares, in percent, at which the first, second and third star are earned.
    static constexpr std::array<float, 3> kStarShares{50, 75, 95};
    static int starsFor(float sharePercent);

    struct PieceStart {
        Vec3 position{0};
        float size = 1;  // a piece moved further than this from its start is out of place
    };
    struct PieceNow {
        Vec3 position{0};
        bool inPlay = true;  // false once deactivated or destroyed
        bool burntOut = false;
    };

    WreckScore() = default;
    // The pieces as they stand at the start, and the level's height (its top above its lowest point).
    WreckScore(std::vector<PieceStart> start, float levelHeight);

    int pieceCount() const { return int(start_.size()); }
    // Looks at the pieces as they are now: `now` holds them in the same order as the start.
    WreckTally measure(const std::vector<PieceNow>& now);

  private:
    std::vector<PieceStart> start_;
    std::vector<bool> out_;  // knocked out at some look so far
    float levelHeight_ = 0;
    float startTop_ = 0;  // the highest piece's height at the start
};

}  // namespace rubble
