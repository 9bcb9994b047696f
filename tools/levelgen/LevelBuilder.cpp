/*
 * Gathers placed pieces, tests them as solid geometry and prints them as level lines. add() looks
 * names up at once and notes the unknown ones; problems() begins with those notes, then turns each
 * piece into a Solid and compares every pair, by world bounds first and by exact depth only if
 * these meet. text() writes the pieces in the order they were added and does not run the checks,
 * so a caller has to ask problems() itself.
 */
#include "tools/levelgen/LevelBuilder.h"

#include <algorithm>
#include <cmath>

namespace rubble::levelgen {

namespace {

// Pieces may touch; they overlap when they go into each other deeper than this.
constexpr float kOverlapTolerance = 2e-3f;

// A piece as a solid: an oriented box, or a ball.
struct Solid {
    bool ball = false;
    Vec3 center;
    glm::mat3 axes;  // columns: the box's own axes in world space
    Vec3 half;       // half extents along them (a ball: its radius three times)
    Vec3 lowCorner, highCorner;
};

Solid solidOf(const PlacedPiece& p) {
    Solid s;
    s.ball = p.shape->mesh == MeshKind::Sphere;
    s.center = p.center;
    s.axes = glm::mat3_cast(fromEuler(p.eulerDegrees));
    s.half = p.shape->extent() * 0.5f;
    Vec3 reach{0, 0, 0};
    // Half the world-space size along each axis is the sum of what the three turned half extents
    // contribute. Half extents 2 and 1 in the ground plane, turned by 45 degrees, reach 0.707 * 2
    // + 0.707 * 1 = 2.12 along x.
    for (int world = 0; world < 3; ++world)
        for (int k = 0; k < 3; ++k) reach[world] += std::abs(s.axes[k][world]) * s.half[k];
    s.lowCorner = s.center - reach;
    s.highCorner = s.center + reach;
    return s;
}

// Depth by which the projections of two boxes onto `axis` overlap (negative when apart).
float boxOverlapAlong(const Solid& a, const Solid& b, Vec3 axis) {
    float length = glm::length(axis);
    if (length < 1e-5f) return 1e9f;  // parallel edges: this axis separates nothing
    axis /= length;
    auto radius = [&](const Solid& s) {
        float r = 0;
        for (int k = 0; k < 3; ++k) r += std::abs(glm::dot(s.axes[k], axis)) * s.half[k];
        return r;
    };
    // Two unit cubes with centres 0.9 apart along the axis give 0.5 + 0.5 - 0.9 = 0.1.
    return radius(a) + radius(b) - std::abs(glm::dot(b.center - a.center, axis));
}

// Separating axis test over 15 directions: three face normals of each box and the nine cross
// products of their edges. The smallest overlap is the depth, and one negative value proves the
// boxes apart.
float boxBoxDepth(const Solid& a, const Solid& b) {
    float depth = 1e9f;
    for (int i = 0; i < 3; ++i) {
        depth = std::min(depth, boxOverlapAlong(a, b, a.axes[i]));
        depth = std::min(depth, boxOverlapAlong(a, b, b.axes[i]));
        for (int j = 0; j < 3; ++j)
            depth = std::min(depth, boxOverlapAlong(a, b, glm::cross(a.axes[i], b.axes[j])));
    }
    return depth;
}

// Works in the box's own frame, where the nearest point is a plain clamp; the transpose undoes the
// rotation because the axes are orthonormal. With the centre inside the box the distance is 0, so
// the depth never exceeds the radius.
float ballBoxDepth(const Solid& ball, const Solid& box) {
    Vec3 local = glm::transpose(box.axes) * (ball.center - box.center);
    Vec3 nearest = glm::clamp(local, -box.half, box.half);
    return ball.half.x - glm::length(local - nearest);
}

float depthOf(const Solid& a, const Solid& b) {
    if (a.ball && b.ball) return a.half.x + b.half.x - glm::length(a.center - b.center);
    if (a.ball) return ballBoxDepth(a, b);
    if (b.ball) return ballBoxDepth(b, a);
    return boxBoxDepth(a, b);
}

// Cheap rejection before depthOf(). Touching counts as apart: a top at 2.000 against a bottom at
// 1.999 is within the tolerance.
bool boundsOverlap(const Solid& a, const Solid& b) {
    for (int i = 0; i < 3; ++i)
        if (a.highCorner[i] <= b.lowCorner[i] + kOverlapTolerance ||
            b.highCorner[i] <= a.lowCorner[i] + kOverlapTolerance)
            return false;
    return true;
}

std::string describe(const PlacedPiece& p, std::size_t index) {
    char text[160];
    std::snprintf(text, sizeof text, "#%zu %s at (%.3f, %.3f, %.3f)", index, p.shape->name, p.center.x,
                  p.center.y, p.center.z);
    return text;
}

}  // namespace

// An unknown shape is dropped, since it has no size to check or write. A piece with an unknown
// material is kept, so its position is still checked.
void LevelBuilder::add(std::string_view shape, Vec3 center, Vec3 eulerDegrees, std::string_view material) {
    const PieceShape* s = findPieceShape(shape);
    if (!s) {
        unknown_.push_back("unknown piece " + std::string(shape));
        return;
    }
    if (std::find(std::begin(kPieceMaterialNames), std::end(kPieceMaterialNames), material) ==
        std::end(kPieceMaterialNames))
        unknown_.push_back("unknown material " + std::string(material));
    pieces_.push_back({s, center, eulerDegrees, std::string(material)});
}

std::vector<std::string> LevelBuilder::problems() const {
    std::vector<std::string> out = unknown_;
    if (pieces_.size() > kMaxPieces)
        out.push_back(std::to_string(pieces_.size()) + " pieces, more than " + std::to_string(kMaxPieces));
    std::vector<Solid> solids;
    solids.reserve(pieces_.size());
    for (const PlacedPiece& p : pieces_) solids.push_back(solidOf(p));
    for (std::size_t i = 0; i < solids.size(); ++i) {
        if (solids[i].lowCorner.y < -kOverlapTolerance)
            out.push_back(describe(pieces_[i], i) + " is below the ground");
        // Starting at i + 1 reports each pair once and never compares a piece with itself.
        for (std::size_t j = i + 1; j < solids.size(); ++j)
            if (boundsOverlap(solids[i], solids[j]) && depthOf(solids[i], solids[j]) > kOverlapTolerance)
                out.push_back(describe(pieces_[i], i) + " overlaps " + describe(pieces_[j], j));
    }
    return out;
}

std::string LevelBuilder::text() const {
    const NumberFormat c;
    std::string out;
    for (const PlacedPiece& p : pieces_) {
        Vec3 angles = p.eulerDegrees;  // written in [0, 360), as the editor's writer would
        // The inner fmod keeps the sign, so 360 is added and the outer one folds the sum back: -90
        // becomes 270, and 360 becomes 0.
        for (int i = 0; i < 3; ++i) angles[i] = std::fmod(std::fmod(angles[i], 360.0f) + 360.0f, 360.0f);
        LevelLine line{std::string(p.shape->name) + "(Clone)", p.center, angles, p.shape->extent(),
                       p.material};
        levelfile::appendLine(out, line, c);
    }
    return out;
}

}  // namespace rubble::levelgen
