#include "app/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace rubble {

namespace {

constexpr int kRoundSegments = 28;

class MeshWriter {
  public:
    MeshData data;

    uint32_t vertex(Vec3 p, Vec3 n) {
        data.vertices.push_back({p, n});
        return uint32_t(data.vertices.size() - 1);
    }
    // Orders the corners so that the face looks along `outward`.
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        const Vec3& pa = data.vertices[a].position;
        Vec3 n = glm::cross(data.vertices[b].position - pa, data.vertices[c].position - pa);
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // A flat quad of corners given in order around its edge.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
        uint32_t ia = vertex(a, normal), ib = vertex(b, normal), ic = vertex(c, normal),
                 id = vertex(d, normal);
        triangle(ia, ib, ic, normal);
        triangle(ia, ic, id, normal);
    }
    void box(Vec3 center, Vec3 half) {
        for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
            for (float side : {-1.0f, 1.0f}) {
                Vec3 n{0, 0, 0};
                n[axisIndex] = side;
                Vec3 u{0, 0, 0}, v{0, 0, 0};
                u[(axisIndex + 1) % 3] = half[(axisIndex + 1) % 3];
                v[(axisIndex + 2) % 3] = half[(axisIndex + 2) % 3];
                Vec3 c = center + n * half;
                quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
            }
    }
    // A smooth surface of revolution about an axis through `base`: `profile` gives (radius, height)
    // pairs from one end to the other, with the outward normal of each ring.
    struct Ring {
        float radius, height;
        Vec2 normal;  // (radial, axial)
    };
    void revolve(const std::vector<Ring>& profile, int axisIndex, Vec3 base, int segments = kRoundSegments) {
        auto frame = [&](float angle, float radial, float along) {
            Vec3 p{0, 0, 0};
            p[axisIndex] = along;
            p[(axisIndex + 1) % 3] = std::cos(angle) * radial;
            p[(axisIndex + 2) % 3] = std::sin(angle) * radial;
            return p;
        };
        uint32_t first = uint32_t(data.vertices.size());
        for (const Ring& r : profile)
            for (int s = 0; s <= segments; ++s) {
                float a = 2 * kPi * float(s) / float(segments);
                vertex(base + frame(a, r.radius, r.height), glm::normalize(frame(a, r.normal.x, r.normal.y)));
            }
        const uint32_t stride = uint32_t(segments) + 1;
        for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring)
            for (uint32_t s = 0; s < uint32_t(segments); ++s) {
                uint32_t a = first + uint32_t(ring) * stride + s, b = a + 1, c = a + stride, d = c + 1;
                Vec3 out = data.vertices[a].normal + data.vertices[d].normal;
                if (profile[ring].radius > 1e-6f) triangle(a, b, d, out);
                if (profile[ring + 1].radius > 1e-6f) triangle(a, d, c, out);
            }
    }
    // A flat disc closing a round end, facing along `side` on the axis.
    void disc(float radius, float along, float side, int axisIndex, Vec3 base) {
        Vec3 n{0, 0, 0};
        n[axisIndex] = side;
        Vec3 c = base + n * (along * side);
        uint32_t centre = vertex(c, n);
        uint32_t first = uint32_t(data.vertices.size());
        for (int s = 0; s <= kRoundSegments; ++s) {
            float a = 2 * kPi * float(s) / kRoundSegments;
            Vec3 p = c;
            p[(axisIndex + 1) % 3] += std::cos(a) * radius;
            p[(axisIndex + 2) % 3] += std::sin(a) * radius;
            vertex(p, n);
        }
        for (uint32_t s = 0; s < kRoundSegments; ++s) triangle(centre, first + s, first + s + 1, n);
    }
};

// Rings of a sphere of `radius` centred `offset` up the axis, from angle `fromLat` to `toLat` (radians,
// -pi/2 at the bottom pole).
void sphereRings(std::vector<MeshWriter::Ring>& rings, float radius, float offset, float fromLat, float toLat,
                 int steps) {
    for (int i = 0; i <= steps; ++i) {
        float lat = fromLat + (toLat - fromLat) * float(i) / float(steps);
        float c = std::cos(lat), s = std::sin(lat);
        rings.push_back({radius * c, offset + radius * s, {c, s}});
    }
}

// Segments around and steps from pole to pole of each sphere detail, finest first.
struct SphereDetail {
    int segments, steps;
};
constexpr SphereDetail kSphereDetail[kSphereDetails] = {{kRoundSegments, 16}, {18, 10}, {12, 7}};

MeshData sphere(int detail) {
    MeshWriter w;
    std::vector<MeshWriter::Ring> rings;
    const SphereDetail d = kSphereDetail[detail];
    sphereRings(rings, 0.5f, 0, -kPi / 2, kPi / 2, d.steps);
    w.revolve(rings, 1, {0, 0, 0}, d.segments);
    return w.data;
}

MeshData capsule() {
    MeshWriter w;
    std::vector<MeshWriter::Ring> rings;
    sphereRings(rings, 0.5f, -0.5f, -kPi / 2, 0, 8);
    sphereRings(rings, 0.5f, 0.5f, 0, kPi / 2, 8);
    w.revolve(rings, 1, {0, 0, 0});
    return w.data;
}

MeshData cylinder() {
    MeshWriter w;
    w.revolve({{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, 1, {0, 0, 0});
    w.disc(0.5f, 1, 1, 1, {0, 0, 0});
    w.disc(0.5f, 1, -1, 1, {0, 0, 0});
    return w.data;
}

MeshData plane() {
    MeshWriter w;
    w.quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return w.data;
}

MeshData shuriken() {
    // Four points on the y and z axes, flat faces looking along x, flat side walls. The notches between
    // the points sit off their middle, so each blade has a long cutting edge and a short back, as a
    // thrown star does.
    MeshWriter w;
    constexpr float kHalfThickness = 0.05f, kOuter = 0.5f, kInner = 0.2f, kSkew = 0.3f;
    std::vector<Vec2> outline;  // (y, z)
    for (int i = 0; i < 8; ++i) {
        float a = kPi / 4 * (float(i) + (i % 2 == 0 ? 0.0f : kSkew));
        float r = (i % 2 == 0) ? kOuter : kInner;
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n{side, 0, 0};
        uint32_t centre = w.vertex({side * kHalfThickness, 0, 0}, n);
        uint32_t first = uint32_t(w.data.vertices.size());
        for (Vec2 p : outline) w.vertex({side * kHalfThickness, p.x, p.y}, n);
        for (uint32_t i = 0; i < 8; ++i) w.triangle(centre, first + i, first + (i + 1) % 8, n);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vec2 edge = b - a;
        Vec3 n = glm::normalize(Vec3(0, edge.y, -edge.x));
        if (glm::dot(Vec2(n.y, n.z), a + b) < 0) n = -n;
        w.quad({-kHalfThickness, a.x, a.y}, {kHalfThickness, a.x, a.y}, {kHalfThickness, b.x, b.y},
               {-kHalfThickness, b.x, b.y}, n);
    }
    return w.data;
}

MeshData rocket() {
    // Body and nose along +z, four fins at the tail.
    MeshWriter w;
    constexpr float kBodyRadius = 0.16f, kTail = -1.0f, kNoseStart = 0.45f, kTip = 1.0f;
    const float slope = std::atan2(kBodyRadius, kTip - kNoseStart);
    const Vec2 noseNormal{std::cos(slope), std::sin(slope)};
    w.revolve({{kBodyRadius, kTail, {1, 0}}, {kBodyRadius, kNoseStart, {1, 0}}}, 2, {0, 0, 0});
    w.revolve({{kBodyRadius, kNoseStart, noseNormal}, {0, kTip, noseNormal}}, 2, {0, 0, 0});
    w.disc(kBodyRadius, -kTail, -1, 2, {0, 0, 0});
    constexpr float kFinSpan = 0.25f - kBodyRadius, kFinLength = 0.35f, kFinHalfThickness = 0.015f;
    for (int i = 0; i < 4; ++i) {
        Vec3 radial = (i % 2 == 0) ? Vec3(i == 0 ? 1 : -1, 0, 0) : Vec3(0, i == 1 ? 1 : -1, 0);
        Vec3 across = glm::cross(radial, Vec3(0, 0, 1));
        Vec3 half = glm::abs(radial) * (kFinSpan * 0.5f + 0.01f) + glm::abs(across) * kFinHalfThickness +
                    Vec3(0, 0, kFinLength * 0.5f);
        Vec3 centre =
            radial * (kBodyRadius + kFinSpan * 0.5f - 0.01f) + Vec3(0, 0, kTail + kFinLength * 0.5f);
        w.box(centre, half);
    }
    return w.data;
}

}  // namespace

MeshData buildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: {
            MeshWriter w;
            w.box({0, 0, 0}, {0.5f, 0.5f, 0.5f});
            return w.data;
        }
        case MeshKind::Sphere:
            return sphere(0);
        case MeshKind::Capsule:
            return capsule();
        case MeshKind::Cylinder:
            return cylinder();
        case MeshKind::Plane:
            return plane();
        case MeshKind::Shuriken:
            return shuriken();
        case MeshKind::Rocket:
            return rocket();
    }
    return {};
}

MeshData buildSphere(int detail) {
    return sphere(std::clamp(detail, 0, kSphereDetails - 1));
}

float sphereDetailLimit(int detail) {
    // A side spanning 2 pi / n of the outline lies r (1 - cos(pi / n)) inside it at its middle.
    const int n = kSphereDetail[std::clamp(detail, 0, kSphereDetails - 1)].segments;
    return 0.5f / (1 - std::cos(kPi / float(n)));
}

}  // namespace rubble
