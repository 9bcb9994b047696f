/*
 * Compares each piece with its recorded start and turns the count of displaced ones into shares
 * and stars. The constructor fixes the start and its highest position; each measure() call then
 * adds to out_, so the share cannot fall between calls.
 */
#include "game/Scripts/PlayScene/Goals/WreckScore.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace rubble {

int WreckScore::starsFor(float sharePercent) {
    int stars = 0;
    // Each threshold reached adds one: 80 passes 50 and 75 for two stars, and exactly 95 earns the
    // third.
    for (float share : kStarShares) stars += sharePercent >= share;
    return stars;
}

WreckScore::WreckScore(std::vector<PieceStart> start, float levelHeight)
    : start_(std::move(start)), out_(start_.size(), false), levelHeight_(levelHeight) {
    startTop_ = -std::numeric_limits<float>::infinity();
    for (const PieceStart& piece : start_) startTop_ = std::max(startTop_, piece.position.y);
}

WreckTally WreckScore::measure(const std::vector<PieceNow>& now) {
    assert(now.size() == start_.size());
    WreckTally tally;
    tally.pieces = int(start_.size());
    if (start_.empty()) return tally;
    float top = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < start_.size() && i < now.size(); ++i) {
        const PieceNow& piece = now[i];
        const float moved = glm::length(piece.position - start_[i].position);
        if (!piece.inPlay || piece.burntOut || moved > start_[i].size) out_[i] = true;
        tally.knockedOut += out_[i];
        if (piece.inPlay) top = std::max(top, piece.position.y);
    }
    tally.sharePercent = 100.0f * float(tally.knockedOut) / float(tally.pieces);
    // Every piece gone is the whole height come down.
    const float fall = top == -std::numeric_limits<float>::infinity() ? levelHeight_ : startTop_ - top;
    // The clamp reads a top that has risen above the start as 0, and a fall beyond the level's
    // height as 100.
    tally.fallPercent = levelHeight_ > 0 ? std::clamp(100.0f * fall / levelHeight_, 0.0f, 100.0f) : 0.0f;
    tally.stars = starsFor(tally.sharePercent);
    return tally;
}

}  // namespace rubble
