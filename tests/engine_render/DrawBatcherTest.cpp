/*
 * Feeds small hand-made item lists to the batcher and checks the draw calls and per-instance data
 * that come out. Each batch is a range in one shared instance array, starting at firstInstance, so
 * the tests go from a batch to its instances to verify order. The remaining tests build one or two
 * items and read how transform and material values are packed for the shader.
 */
#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine::render;

namespace {

// The batcher gets the eye at the origin in these tests, so an item's z is also its distance.
DrawItem at(Primitive p, glm::vec3 pos, uint32_t texture = 0, bool transparent = false) {
  DrawItem d;
  d.primitive = p;
  d.world = glm::translate(glm::mat4(1.f), pos);
  d.material.mainTexture = TextureId{texture};
  d.material.transparent = transparent;
  return d;
}

}  // namespace

TEST(DrawBatcher, OpaqueGroupsTransparentSortsFarToNear) {
  std::vector<DrawItem> items = {
      at(Primitive::Box, {0, 0, 1}),
      at(Primitive::Sphere, {0, 0, 2}),
      at(Primitive::Box, {0, 0, 3}, 0, true),
      at(Primitive::Box, {0, 0, 4}),
      at(Primitive::Box, {0, 0, 9}, 0, true),
      at(Primitive::Box, {0, 0, 8}, 0, true),
      at(Primitive::Sphere, {0, 0, 6}, 0, true),
      at(Primitive::Box, {0, 0, 5}, 7),
      at(Primitive::None, {0, 0, 6}),
  };
  // With neither a primitive nor a mesh there is nothing to draw, so this item is counted as
  // skipped and gets no instance.
  items.back().mesh = {};
  DrawBatcher b;
  b.build(items, {0, 0, 0});
  EXPECT_EQ(b.skipped(), 1);
  // Opaque: box (2 instances), box with texture, sphere. Transparent, far to
  // near: boxes at 9 and 8 (one call, in that order), sphere at 6, box at 3.
  ASSERT_EQ(b.batches().size(), 6u);
  EXPECT_EQ(b.batches()[0].instanceCount, 2u);
  EXPECT_FALSE(b.batches()[2].transparent);
  // World matrices are stored column by column, so element 14 is the z translation.
  auto z = [&](size_t batch, uint32_t k = 0) {
    return b.instances()[b.batches()[batch].firstInstance + k].world[14];
  };
  EXPECT_TRUE(b.batches()[3].transparent);
  // Only neighbours in depth order may share a call. The box at 3 cannot join the boxes at 9 and
  // 8, because the sphere at 6 has to be drawn between them.
  EXPECT_EQ(b.batches()[3].instanceCount, 2u);
  EXPECT_FLOAT_EQ(z(3, 0), 9.f);
  EXPECT_FLOAT_EQ(z(3, 1), 8.f);
  EXPECT_FLOAT_EQ(z(4), 6.f);
  EXPECT_FLOAT_EQ(z(5), 3.f);
  size_t total = 0;
  for (const DrawBatch& x : b.batches()) total += x.instanceCount;
  EXPECT_EQ(total, b.instances().size());
}

TEST(DrawBatcher, MirroredItemsBatchApartAndNormalsStayUpright) {
  std::vector<DrawItem> items = {at(Primitive::Box, {0, 0, 1}), at(Primitive::Box, {0, 0, 2})};
  // A negative scale on one axis flips the triangle winding, so this box cannot share a call with
  // the unmirrored one.
  items[1].world = glm::scale(items[1].world, {-1, 4, 1});
  DrawBatcher b;
  b.build(items, {0, 0, 0});
  ASSERT_EQ(b.batches().size(), 2u);
  EXPECT_TRUE(b.batches()[1].mirrored);
  // Inverse-transpose: a y scale of 4 shrinks the normal's y by 4.
  const float* n = b.instances()[1].normal;
  EXPECT_NEAR(n[4], 0.25f, 1e-5f);
  EXPECT_NEAR(n[0], -1.f, 1e-5f);
}

TEST(DrawBatcher, MaterialPropertiesReachTheInstance) {
  std::vector<DrawItem> items = {at(Primitive::Box, {0, 0, 1})};
  items[0].material.colour = {1, 0.5f, 1, 1};
  items[0].material.properties.setFloat("_FillAmount", 0.3f);
  items[0].material.properties.setVector("_Color", {0.5f, 1, 1, 1});
  items[0].material.mainTextureOffset = {0.25f, 0.5f};
  items[0].material.mainTextureScale = {2, 3};
  DrawBatcher b;
  b.build(items, {0, 0, 0});
  const InstanceData& d = b.instances()[0];
  EXPECT_FLOAT_EQ(d.params[0], 0.3f);
  // Material colour and _Color are multiplied. Red is 1 * 0.5 and green is 0.5 * 1, so ignoring
  // either factor would leave one channel at 1.
  EXPECT_FLOAT_EQ(d.colour[0], 0.5f);
  EXPECT_FLOAT_EQ(d.colour[1], 0.5f);
  // The texture scale comes first and the offset after it: element 0 is the x scale, element 3 the
  // y offset.
  EXPECT_FLOAT_EQ(d.uvTransform[0], 2.f);
  EXPECT_FLOAT_EQ(d.uvTransform[3], 0.5f);
}

TEST(DrawBatcher, AFlashMaterialTurnsItsFillAmountIntoTheFlash) {
  struct Case {
    FillMode mode;
    float fill;
    float expectCut;    // params[0]
    float expectFlash;  // flash amount
  };
  // In Flash mode the fill amount must not reach the cut value, which stays 2 even for a fill of
  // 0; the amount goes into the flash's fourth component instead.
  for (const Case c : {Case{FillMode::Cut, 0.6f, 0.6f, 0.f}, Case{FillMode::Flash, 0.6f, 2.f, 0.6f},
                       Case{FillMode::Flash, 0.f, 2.f, 0.f}}) {
    std::vector<DrawItem> items = {at(Primitive::Box, {0, 0, 1})};
    items[0].material.fillMode = c.mode;
    items[0].material.properties.setFloat("_FillAmount", c.fill);
    DrawBatcher b;
    b.build(items, {0, 0, 0});
    const InstanceData& d = b.instances()[0];
    EXPECT_FLOAT_EQ(d.params[0], c.expectCut) << int(c.mode) << " " << c.fill;
    EXPECT_FLOAT_EQ(d.flash[3], c.expectFlash) << int(c.mode) << " " << c.fill;
    EXPECT_FLOAT_EQ(d.flash[0], 1.f);  // white unless the material says otherwise
  }
}
