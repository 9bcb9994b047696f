/*
 * Draws a level as a small picture with a software rasteriser. levelPieces turns the level text
 * into meshes with a world pose and a colour, and render draws them: frame places the camera,
 * drawBackdrop fills a canvas of twice the size with sky and ground, each triangle is shaded and
 * drawn over it, and blocks of pixels are averaged into the final bytes. The canvas carries a
 * colour and a nearness per pixel, which decides what hides what. The backdrop has to come before
 * the pieces, as it writes without testing nearness.
 */
#include "game/Scripts/Online/Community/LevelThumbnail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/NumberFormat.h"
#include "game/ResourceNames.h"
#include "game/level/LevelFileFormat.h"

namespace rubble::thumbnail {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kYawDegrees = 20, kPitchDegrees = 15;  // a little from the side, a little from above
constexpr float kVerticalFovDegrees = 40;
constexpr float kMargin = 1.12f;       // room around the level's box
constexpr float kGroundHalfSize = 40;  // the play scene's arena
constexpr float kAmbient = 0.45f;      // light in the shade
constexpr int kSupersample = 2;        // drawn at twice the size, then averaged
// Points the way the light travels, so shading uses its negative, the direction towards the sun.
const Vec3 kSunTravel = glm::normalize(Vec3(-0.39f, -0.77f, 0.50f));  // the scenes' sun, high, front left

struct Triangle {
    Vec3 a, b, c;
};

// A unit mesh as triangles in its own frame.
using MeshTriangles = std::vector<Triangle>;

// The corners must follow one another round the edge, since the quad is split along the line from
// a to c.
void addQuad(MeshTriangles& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

// Takes half sizes: 0.5 on each axis gives a cube of side 1, in 12 triangles.
MeshTriangles boxTriangles(Vec3 h) {
    MeshTriangles out;
    const auto v = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
    addQuad(out, v(-1, -1, -1), v(1, -1, -1), v(1, 1, -1), v(-1, 1, -1));
    addQuad(out, v(-1, -1, 1), v(-1, 1, 1), v(1, 1, 1), v(1, -1, 1));
    addQuad(out, v(-1, -1, -1), v(-1, 1, -1), v(-1, 1, 1), v(-1, -1, 1));
    addQuad(out, v(1, -1, -1), v(1, -1, 1), v(1, 1, 1), v(1, 1, -1));
    addQuad(out, v(-1, 1, -1), v(1, 1, -1), v(1, 1, 1), v(-1, 1, 1));
    addQuad(out, v(-1, -1, -1), v(-1, -1, 1), v(1, -1, 1), v(1, -1, -1));
    return out;
}

// A sphere of diameter 1.
MeshTriangles sphereTriangles() {
    constexpr int kRings = 8, kSegments = 14;
    MeshTriangles out;
    const auto point = [&](int ring, int segment) {
        // Latitude runs from -90 degrees at ring 0 to 90 at ring 8, so the y coordinate goes from
        // -0.5 to 0.5. Segment 14 falls on segment 0 again and closes the ball.
        const float lat = kPi * (float(ring) / kRings - 0.5f);
        const float lon = 2 * kPi * float(segment) / kSegments;
        return Vec3(0.5f * std::cos(lat) * std::cos(lon), 0.5f * std::sin(lat),
                    0.5f * std::cos(lat) * std::sin(lon));
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s)
            addQuad(out, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
    return out;
}

// The pieces are boxes and balls; any other mesh is drawn as the box around it.
const MeshTriangles& trianglesOf(MeshKind kind) {
    static const MeshTriangles box = boxTriangles({0.5f, 0.5f, 0.5f});
    static const MeshTriangles ball = sphereTriangles();
    // Built once, at first use, and kept, so the returned references stay valid. The table is
    // indexed by the kind's number, and the remainder below keeps that index inside it.
    static const std::array<MeshTriangles, 7> others = [] {
        std::array<MeshTriangles, 7> m;
        for (std::size_t k = 0; k < m.size(); ++k) m[k] = boxTriangles(meshHalfExtents(MeshKind(k)));
        return m;
    }();
    if (kind == MeshKind::Box) return box;
    if (kind == MeshKind::Sphere) return ball;
    return others[std::size_t(kind) % others.size()];
}

// Scale first, then rotation, then position: a stretched piece is stretched along its own axes,
// not the world's.
Vec3 toWorld(const ThumbnailPiece& piece, Vec3 local) {
    return piece.position + piece.rotation * (local * piece.scale);
}

Vec3 rgbOf(Color c) {
    return {c.x, c.y, c.z};
}

// The camera: where it stands and its frame, with the screen scale of a unit at unit depth.
struct View {
    Vec3 eye, right, up, forward;
    float focal = 1;  // pixels
    float cx = 0, cy = 0;
};

// Needs at least one piece, or the box below keeps its inverted starting bounds; render returns
// early for an empty list.
View frame(const std::vector<ThumbnailPiece>& pieces, int width, int height) {
    const float yaw = kYawDegrees * kPi / 180, pitch = kPitchDegrees * kPi / 180;
    View v;
    v.forward = {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    // The order of both cross products matters: looking along +z, right comes out as +x and up as
    // +y. Swapping the factors would mirror the picture.
    v.right = glm::normalize(glm::cross(Vec3(0, 1, 0), v.forward));
    v.up = glm::cross(v.forward, v.right);
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const ThumbnailPiece& piece : pieces)
        for (const Triangle& t : trianglesOf(piece.mesh))
            for (const Vec3& p : {t.a, t.b, t.c}) {
                const Vec3 w = toWorld(piece, p);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    const Vec3 centre = (lo + hi) * 0.5f;
    // Dividing by 360 rather than 180 gives half the angle in radians. The margin narrows the view
    // used for the fit: tan 20° is 0.364, and over 1.12 it is 0.325.
    const float tanV = std::tan(kVerticalFovDegrees * kPi / 360) / kMargin;
    const float tanH = tanV * float(width) / float(height);
    // The least distance at which every corner of the box lies inside the picture.
    float distance = 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 d = corner - centre;
        const float x = glm::dot(d, v.right), y = glm::dot(d, v.up), z = glm::dot(d, v.forward);
        // A corner z beyond the centre lies at depth distance + z, and fits when its sideways
        // offset is at most tan times that depth. A corner 3 up and 2 nearer than the centre needs
        // 3 / 0.325 + 2, about 11.2. The last term keeps each corner at least 0.5 in front of the
        // camera.
        distance = std::max({distance, std::abs(x) / tanH - z, std::abs(y) / tanV - z, 0.5f - z});
    }
    v.eye = centre - v.forward * distance;
    // Uses the full angle without the margin; that difference is what leaves the room around the
    // level.
    v.focal = float(height) * 0.5f / std::tan(kVerticalFovDegrees * kPi / 360);
    v.cx = float(width) * 0.5f;
    v.cy = float(height) * 0.5f;
    return v;
}

// Colour and nearness (1 / depth) of each pixel, drawn into.
struct Canvas {
    int width, height;
    std::vector<Vec3> color;
    std::vector<float> nearness;

    // Fills one triangle in a single colour, keeping for each pixel the nearest surface so far.
    // The world points must be seen by the same view as the backdrop, or the nearness values do
    // not compare.
    void triangle(const View& v, const Vec3 (&world)[3], Vec3 shade) {
        float sx[3], sy[3], w[3];
        for (int i = 0; i < 3; ++i) {
            const Vec3 d = world[i] - v.eye;
            const float z = glm::dot(d, v.forward);
            if (z < 0.05f) return;  // the camera stands outside the level's box: only a stray piece
            w[i] = 1 / z;
            sx[i] = v.cx + glm::dot(d, v.right) * v.focal * w[i];
            // Subtracted because pixel rows count downwards while the view's up points upwards.
            sy[i] = v.cy - glm::dot(d, v.up) * v.focal * w[i];
        }
        // Twice the signed area on screen. Its sign depends on the winding and cancels in the
        // divisions below, so triangles of either winding are drawn; one seen edge-on has almost
        // none and is dropped before the division.
        const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        if (std::abs(area) < 1e-6f) return;
        // The pixel range is cut to the canvas, so the loops cannot write outside it.
        const int x0 = std::max(0, int(std::floor(std::min({sx[0], sx[1], sx[2]}))));
        const int x1 = std::min(width - 1, int(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
        const int y0 = std::max(0, int(std::floor(std::min({sy[0], sy[1], sy[2]}))));
        const int y1 = std::min(height - 1, int(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                const float b0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
                const float b1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
                const float b2 = 1 - b0 - b1;
                if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                // One over depth changes evenly across the screen, whereas depth itself does not,
                // so this plain weighting is exact under perspective.
                const float near = b0 * w[0] + b1 * w[1] + b2 * w[2];
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                // A larger value is nearer, and 0 stands for infinitely far. At equal nearness the
                // surface drawn first stays.
                if (near <= nearness[at]) continue;
                nearness[at] = near;
                color[at] = shade;
            }
    }
};

// The sky, and the ground where the pixel's ray meets it, before any piece.
void drawBackdrop(Canvas& canvas, const View& v, const ThumbnailLook& look) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // The reverse of the projection in Canvas::triangle: the pixel's centre is turned back
            // into a direction from the eye.
            const Vec3 ray = glm::normalize(v.forward + v.right * ((float(x) + 0.5f - v.cx) / v.focal) -
                                            v.up * ((float(y) + 0.5f - v.cy) / v.focal));
            const std::size_t at = std::size_t(y) * std::size_t(canvas.width) + std::size_t(x);
            if (ray.y >= 0) {
                // The blend reaches the top colour once the ray's y is 0.4, as 0.4 * 2.5 is 1.
                const float t = std::pow(std::min(1.0f, ray.y * 2.5f), 0.6f);
                canvas.color[at] = glm::mix(rgbOf(look.skyHorizon), rgbOf(look.skyTop), t);
                continue;
            }
            // How far along the ray the plane y = 0 is met; positive for an eye above the ground,
            // since the ray points down here.
            const float along = -v.eye.y / ray.y;
            const Vec3 hit = v.eye + ray * along;
            if (v.eye.y > 0 && std::abs(hit.x) <= kGroundHalfSize && std::abs(hit.z) <= kGroundHalfSize) {
                // Lit by the sun from above, fading a little into the distance.
                const float fade = std::min(0.35f, along / 400);
                // The ground faces straight up, so its share of sunlight is simply the upward part
                // of the direction to the sun.
                canvas.color[at] = glm::mix(rgbOf(look.ground) * (kAmbient + (1 - kAmbient) * -kSunTravel.y),
                                            rgbOf(look.skyHorizon), fade);
                // Stored as depth along the view direction, as for triangles, so that the ground
                // hides the parts of pieces below it. Sky pixels keep 0 and any piece covers them.
                canvas.nearness[at] = 1 / (along * glm::dot(ray, v.forward));
            } else {
                canvas.color[at] =
                    glm::mix(rgbOf(look.skyHorizon), rgbOf(look.skyGround), std::min(1.0f, -ray.y * 4));
            }
        }
}

}  // namespace

std::vector<ThumbnailPiece> levelPieces(Resources& store, std::string_view levelText) {
    std::vector<ThumbnailPiece> pieces;
    const NumberFormat format;  // shared levels are written in the "C" conventions
    std::string path;
    std::string_view rest = levelText, line;
    LevelLine piece;
    // The limit counts pieces kept, not lines read.
    while (levelfile::nextLine(rest, line) && pieces.size() < levelfile::kPieceLimit) {
        if (levelfile::parseLine(line, format, piece) != levelfile::ParseResult::Piece) continue;
        path.assign(kPieceFolder).append("/");
        levelfile::appendTemplateName(path, piece.name);
        const GameObject* prototype = store.loadTemplate(path);
        const MeshRenderer* renderer = prototype ? prototype->getComponent<MeshRenderer>() : nullptr;
        if (!renderer) continue;
        std::shared_ptr<Material> material;
        if (!piece.material.empty())
            material = store.load<Material>(std::string(kPieceMaterialFolder) + "/" + piece.material);
        // A piece without a material of its own, or whose material does not load, takes the
        // template's. With neither it stays white.
        if (!material) material = renderer->sharedMaterial();
        ThumbnailPiece out;
        out.mesh = renderer->mesh;
        out.rotation = fromEuler(piece.eulerDegrees);
        out.scale = piece.scale * renderer->localScale;
        // The template's mesh may sit off the piece's origin. That offset grows with the piece and
        // turns with it: 0.5 up at a y scale of 2 becomes 1 along the piece's own up axis.
        out.position = piece.position + out.rotation * (renderer->localOffset * piece.scale);
        if (material) out.color = material->color;
        pieces.push_back(out);
    }
    return pieces;
}

ThumbnailImage render(const std::vector<ThumbnailPiece>& pieces, const ThumbnailLook& look, int width,
                      int height) {
    ThumbnailImage image;
    if (pieces.empty() || width <= 0 || height <= 0) return image;
    const int w = width * kSupersample, h = height * kSupersample;
    const View view = frame(pieces, w, h);
    Canvas canvas{w, h, std::vector<Vec3>(std::size_t(w) * std::size_t(h)),
                  std::vector<float>(std::size_t(w) * std::size_t(h), 0.0f)};
    drawBackdrop(canvas, view, look);
    for (const ThumbnailPiece& piece : pieces) {
        const Vec3 base = rgbOf(piece.color);
        for (const Triangle& t : trianglesOf(piece.mesh)) {
            const Vec3 world[3] = {toWorld(piece, t.a), toWorld(piece, t.b), toWorld(piece, t.c)};
            // Taken from the world points, so uneven scaling is already in it and needs no
            // separate correction.
            Vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
            const float length = glm::length(normal);
            // A triangle with next to no area has no usable direction, and dividing by its length
            // would spoil the colour.
            if (length < 1e-9f) continue;
            normal /= length;
            // Lit on the side the camera sees, whichever way the triangle winds.
            if (glm::dot(normal, view.eye - world[0]) < 0) normal = -normal;
            const float sun = std::max(0.0f, glm::dot(normal, -kSunTravel));
            // Brightness runs from 0.45 facing away from the sun to 1 facing it squarely.
            canvas.triangle(view, world, base * (kAmbient + (1 - kAmbient) * sun));
        }
    }
    image.width = width;
    image.height = height;
    image.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    // Each output pixel is the mean of a 2 x 2 block of the canvas, which softens the pieces'
    // edges.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vec3 sum(0);
            for (int dy = 0; dy < kSupersample; ++dy)
                for (int dx = 0; dx < kSupersample; ++dx)
                    sum += canvas.color[std::size_t(y * kSupersample + dy) * std::size_t(w) +
                                        std::size_t(x * kSupersample + dx)];
            sum /= float(kSupersample * kSupersample);
            // Clamped before scaling, because a value above 1 would wrap round in a byte. Half
            // brightness, 127.5, rounds to 128.
            for (int c = 0; c < 3; ++c)
                image.rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(c)] =
                    std::uint8_t(std::lround(std::clamp(sum[c], 0.0f, 1.0f) * 255));
        }
    return image;
}

}  // namespace rubble::thumbnail
