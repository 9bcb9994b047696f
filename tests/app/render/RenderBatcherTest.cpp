// Gathering renderers into instanced batches: what is drawn, with which look, in which order.
#include <gtest/gtest.h>

#include "app/render/RenderBatcher.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace rubble {
namespace {

// Places renderers in a real engine, collects them into batches for a camera position and compares
// the result with hand-worked counts and orders. Each test adds its pieces through the fixture,
// calls collect once the scene is ready, and finds a batch's pieces in the shared instance list
// from its first index over its count. The camera stands at z -10 throughout, so a piece on the
// axis at z is z + 10 units away.
class RenderBatcherTest : public ::testing::Test {
  protected:
    MeshRenderer& add(MeshKind mesh, Vec3 position, std::shared_ptr<Material> material) {
        GameObject& o = engine_.createObject("piece");
        o.transform().setPosition(position);
        return o.addComponent<MeshRenderer>(mesh, std::move(material));
    }
    Engine engine_;
    RenderBatcher batcher_;
    std::shared_ptr<Material> wood_ = std::make_shared<Material>("wood", Color{0.6f, 0.4f, 0.2f, 1});
};

TEST_F(RenderBatcherTest, OneBatchPerMeshWhateverTheMaterialsAndNothingHidden) {
    auto stone = std::make_shared<Material>("stone", Color{0.5f, 0.5f, 0.5f, 1});
    // Odd boxes are wood and even ones stone, five of each, yet they must share one batch because
    // both materials use the same shading variant.
    for (int i = 0; i < 10; ++i) add(MeshKind::Box, {float(i), 0, 0}, i % 2 ? wood_ : stone);
    add(MeshKind::Sphere, {0, 5, 0}, stone);
    // Three ways to be hidden follow: an inactive object, a disabled renderer and an inactive
    // parent. None may reach the instance list, which leaves 10 boxes and 1 sphere, 11 in all.
    add(MeshKind::Box, {0, 9, 0}, wood_).gameObject().setActive(false);
    add(MeshKind::Box, {0, 9, 0}, wood_).setEnabled(false);
    GameObject& parent = engine_.createObject("hidden parent");
    add(MeshKind::Box, {0, 9, 0}, wood_).gameObject().setParent(&parent);
    parent.setActive(false);

    const RenderBatches& out = batcher_.collect(engine_, {0, 0, -10});
    ASSERT_EQ(out.batches.size(), 2u);
    EXPECT_EQ(out.instances.size(), 11u);
    EXPECT_EQ(out.batches[0].mesh, MeshKind::Box);
    EXPECT_EQ(out.batches[0].count, 10u);
    EXPECT_EQ(out.batches[1].mesh, MeshKind::Sphere);
    // The boxes fill places 0 to 9, so the sphere's range starts at 10.
    EXPECT_EQ(out.batches[1].first, 10u);
}

TEST_F(RenderBatcherTest, AnInstanceCarriesItsOwnMaterialAndPlacement) {
    MeshRenderer& burnt = add(MeshKind::Box, {1, 2, 3}, wood_);
    MeshRenderer& fresh = add(MeshKind::Box, {4, 2, 3}, wood_);
    wood_->enableKeyword(Material::kNormalMap);
    wood_->enableKeyword(Material::kMetallicGlossMap);
    // The burnt piece must get a material of its own here: the changes below may not reach wood_,
    // which the fresh piece still uses. It is taken after the keywords were switched on, so they
    // have to be switched off again.
    Material& own = burnt.material();
    own.disableKeyword(Material::kNormalMap);
    own.disableKeyword(Material::kMetallicGlossMap);
    own.color = {0, 0, 0, 1};
    burnt.localOffset = {0, 1, 0};
    burnt.transform().setLocalScale({2, 2, 2});

    InstanceData b = RenderBatcher::instanceOf(burnt);
    InstanceData f = RenderBatcher::instanceOf(fresh);
    EXPECT_EQ(b.color, Color(0, 0, 0, 1));
    EXPECT_EQ(f.color, wood_->color);
    // The burnt piece leaves the shared batch for the plain variant; the fresh one keeps detail and shine.
    const RenderBatches& out = batcher_.collect(engine_, {0, 0, -10});
    ASSERT_EQ(out.batches.size(), 2u);
    EXPECT_EQ(out.batches[0].surface, SurfaceVariant::Plain);
    EXPECT_EQ(out.instances[out.batches[0].first].color, Color(0, 0, 0, 1));
    EXPECT_EQ(out.batches[1].surface, SurfaceVariant::DetailShine);
    // The offset is in the object's scaled frame, as the renderer's bounds place it.
    Vec3 centre(b.model * Vec4(0, 0, 0, 1));
    EXPECT_NEAR(glm::distance(centre, burnt.bounds().center()), 0.0f, 1e-5f);
    // Height 2 plus the offset of 1 doubled by the scale gives 4; an offset added without the
    // scale would give 3.
    EXPECT_NEAR(centre.y, 4.0f, 1e-5f);
}

TEST_F(RenderBatcherTest, SeeThroughPiecesComeLastFarthestFirst) {
    auto glass = std::make_shared<Material>("glass", Color{0.8f, 0.9f, 1, 0.4f});
    // The glass is added at 12, 18 and 15 units from the camera, in neither sorted order, so only
    // a real sort gives 8, 5, 2. Blending needs the far pieces drawn before the near ones.
    add(MeshKind::Box, {0, 0, 2}, glass);
    add(MeshKind::Box, {0, 0, 8}, glass);
    add(MeshKind::Box, {0, 0, 0}, wood_);
    add(MeshKind::Box, {0, 0, 5}, glass);

    const RenderBatches& out = batcher_.collect(engine_, {0, 0, -10});
    ASSERT_EQ(out.batches.size(), 2u);
    EXPECT_FALSE(out.batches[0].transparent);
    ASSERT_TRUE(out.batches[1].transparent);
    std::vector<float> order;
    for (std::size_t i = 0; i < out.batches[1].count; ++i)
        order.push_back(out.instances[out.batches[1].first + i].model[3].z);
    EXPECT_EQ(order, (std::vector<float>{8, 5, 2}));
}

TEST_F(RenderBatcherTest, SolidPiecesComeNearestFirstSoThatHiddenOnesAreNotShaded) {
    // These lie 15, 5, 19 and 10 units away, so nearest first reads -5, 0, 5, 9.
    for (float z : {5.0f, -5.0f, 9.0f, 0.0f}) add(MeshKind::Box, {0, 0, z}, wood_);
    const RenderBatches& out = batcher_.collect(engine_, {0, 0, -10});
    ASSERT_EQ(out.batches.size(), 1u);
    std::vector<float> order;
    for (std::size_t i = 0; i < out.batches[0].count; ++i) order.push_back(out.instances[i].model[3].z);
    EXPECT_EQ(order, (std::vector<float>{-5, 0, 5, 9}));
}

// A ball of radius 0.5 at 1000 pixels per unit: 500 pixels across its radius at 1 unit, 5 at 100.
TEST_F(RenderBatcherTest, ASphereSmallOnTheScreenGetsACoarserMeshThatStillLooksRound) {
    // At 1000 pixels per unit the radii come to 250, about 42, about 17 and 5 pixels.
    const float distances[] = {2, 12, 30, 100};
    for (float d : distances) add(MeshKind::Sphere, {0, 0, d - 10}, wood_);
    // Spheres of different detail land in different batches, so the sphere is looked up by the z
    // of its model matrix, and the detail is that of the batch whose range holds it.
    auto detailAt = [&](const RenderBatches& out, float distance) {
        for (const RenderBatch& b : out.batches)
            for (std::size_t i = b.first; i < b.first + b.count; ++i)
                if (std::abs(out.instances[i].model[3].z - (distance - 10)) < 1e-4f) return b.detail;
        return -1;
    };
    const RenderBatches& out = batcher_.collect(engine_, {0, 0, -10}, 1000);
    std::vector<int> details;
    for (float d : distances) {
        const int detail = detailAt(out, d);
        details.push_back(detail);
        const float pixels = 0.5f * 1000 / d;
        // Together the two checks pin the choice to the coarsest mesh allowed: the radius is
        // within this detail's limit but above the next one's. Detail 0 has no upper limit to
        // meet, and the last has no coarser neighbour.
        if (detail > 0) {  // round enough
            EXPECT_LE(pixels, sphereDetailLimit(detail)) << d;
        }
        if (detail < kSphereDetails - 1) {  // no finer
            EXPECT_GT(pixels, sphereDetailLimit(detail + 1)) << d;
        }
    }
    EXPECT_EQ(details.front(), 0);
    EXPECT_EQ(details.back(), kSphereDetails - 1);
    // Without a screen scale every sphere is drawn at its finest.
    for (const RenderBatch& b : batcher_.collect(engine_, {0, 0, -10}).batches) EXPECT_EQ(b.detail, 0);
}

TEST_F(RenderBatcherTest, ShadowCasterBoundsLeaveOutTheGround) {
    MeshRenderer& ground = add(MeshKind::Plane, {0, 0, 0}, wood_);
    ground.transform().setLocalScale({50, 1, 50});
    add(MeshKind::Box, {2, 0.5f, 0}, wood_);
    add(MeshKind::Box, {-2, 0.5f, 0}, wood_).castShadows = false;

    const RenderBatches& out = batcher_.collect(engine_, {0, 0, -10});
    EXPECT_TRUE(out.anyCaster);
    // The casting box at x 2 with half width 0.5 spans 1.5 to 2.5. The other box would pull the
    // minimum to -2.5 if it were counted.
    EXPECT_NEAR(out.casterBounds.min.x, 1.5f, 1e-5f);
    EXPECT_NEAR(out.casterBounds.max.x, 2.5f, 1e-5f);
    int casterBatches = 0;
    for (const RenderBatch& b : out.batches) casterBatches += b.castShadows;
    EXPECT_EQ(casterBatches, 2);  // the ground and the first box; the second box draws but casts nothing
}

}  // namespace
}  // namespace rubble
