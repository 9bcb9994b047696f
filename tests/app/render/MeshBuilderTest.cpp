// The built-in meshes: faces turned outwards (the renderer culls back faces) and extents that match
// the bounds the engine reports for them.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/render/MeshBuilder.h"

namespace rubble {
namespace {

// Checks the generated triangles and normals of the built-in meshes. The parameterised test runs
// once for each kind in the instantiation at the end, so a new kind is tested only after it is
// added to that list. Spheres get a second, plain test that walks the detail levels by index and
// then ties level 0 back to the mesh of the sphere kind.
class MeshBuilderTest : public ::testing::TestWithParam<MeshKind> {};

TEST_P(MeshBuilderTest, FacesPointOutAndFillTheReportedExtents) {
    const MeshKind kind = GetParam();
    MeshData mesh = buildMesh(kind);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // The box starts inside out, so the first vertex replaces both corners whatever its position.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    const Vec3 half = meshHalfExtents(kind);
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], half[a], 0.02f) << meshName(kind) << " axis " << a;
        EXPECT_NEAR(lo[a], -half[a], 0.02f) << meshName(kind) << " axis " << a;
    }

    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has a zero cross product and so no direction; unskipped, it
        // would count as inward through the <= 0 below.
        if (glm::length(face) < 1e-9f) continue;
        // The sum of the three normals serves as their average, since only the sign matters.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << meshName(kind) << " has triangles wound against their normals";
}

TEST(SphereDetails, EachIsAClosedBallOfRadiusHalfAndCoarserOnesHaveFewerTriangles) {
    // Detail 0 has no finer level before it, so its comparison must pass by itself.
    std::size_t previous = SIZE_MAX;
    for (int d = 0; d < kSphereDetails; ++d) {
        MeshData mesh = buildSphere(d);
        for (const MeshVertex& v : mesh.vertices) {
            ASSERT_NEAR(glm::length(v.position), 0.5f, 1e-4f) << d;
            // On a ball around the origin the outward normal is the direction of the position; -1
            // here would mean a normal turned inwards.
            ASSERT_NEAR(glm::dot(v.normal, glm::normalize(v.position)), 1, 1e-4f) << d;
        }
        EXPECT_LT(mesh.indices.size(), previous) << d;
        previous = mesh.indices.size();
        if (d > 0) {
            EXPECT_LT(sphereDetailLimit(d), sphereDetailLimit(d - 1)) << d;
        }
    }
    EXPECT_EQ(buildSphere(0).indices, buildMesh(MeshKind::Sphere).indices);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, MeshBuilderTest,
                         ::testing::Values(MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule,
                                           MeshKind::Cylinder, MeshKind::Plane, MeshKind::Shuriken,
                                           MeshKind::Rocket),
                         [](const auto& param) { return std::string(meshName(param.param)); });

}  // namespace
}  // namespace rubble
