/*
 * Tests which bounding boxes count as visible for a known camera. A view-projection matrix is
 * turned into a frustum, primitive bounds are moved into the world, and the two are intersected.
 * The positions are chosen close to the planes, so that a wrong sign, extent or plane shows up as
 * a wrong answer.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderFrame.h"

using namespace engine::render;

namespace {

// A camera at the origin looking along +Z: 60 degrees high, square picture, 0.3..100.
glm::mat4 viewProjection(float aspect = 1.f) {
  // The quaternion takes w first, so this rotation is the identity.
  CameraView v;
  v.position = {0, 0, 0};
  v.rotation = glm::quat(1, 0, 0, 0);
  v.fovDegrees = 60.f;
  v.nearPlane = 0.3f;
  v.farPlane = 100.f;
  return v.projectionMatrix(aspect) * v.viewMatrix();
}

// The scale is applied before the translation, so the box stays centred on the given point
// whatever its size.
Bounds box(glm::vec3 at, glm::vec3 scale = glm::vec3(1.f), Primitive p = Primitive::Box) {
  return primitiveBounds(p).transformed(glm::scale(glm::translate(glm::mat4(1.f), at), scale));
}

}  // namespace

TEST(Frustum, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
  const Frustum f = Frustum::fromViewProjection(viewProjection());
  struct Case {
    const char* what;
    Bounds bounds;
    bool visible;
  };
  // At 10 ahead the view is tan(30 deg) * 10 = 5.77 wide on each side.
  for (const Case& c : {
           // The side planes widen with depth: at the box's back face, z = 10.5, the half width is
           // 6.06. The box at x = 8 starts at 7.5 and is out, the one at 6.2 starts at 5.7 and is
           // in. The capsule at 7 reaches 6 only because it lies on its side; upright it would
           // start at 6.5.
           Case{"straight ahead", box({0, 0, 10}), true},
           Case{"behind the camera", box({0, 0, -5}), false},
           Case{"nearer than the near plane", box({0, 0, 0.1f}, glm::vec3(0.2f)), false},
           Case{"beyond the far plane", box({0, 0, 150}), false},
           Case{"just inside the far plane", box({0, 0, 100.4f}), true},
           Case{"off to the right", box({8, 0, 10}), false},
           Case{"off to the left", box({-8, 0, 10}), false},
           Case{"above", box({0, 8, 10}), false},
           Case{"below", box({0, -8, 10}), false},
           Case{"its edge pokes into view", box({6.2f, 0, 10}), true},
           Case{"a long strip through the view", box({30, 0, 10}, {60, 1, 1}), true},
           Case{"a flat plane under the view", box({0, -1, 50}, {10, 1, 200}, Primitive::Plane),
                true},
           Case{"a rotated capsule reaching in",
                primitiveBounds(Primitive::Capsule)
                    .transformed(glm::rotate(glm::translate(glm::mat4(1.f), {7.f, 0, 10}),
                                             glm::radians(90.f), {0, 0, 1})),
                true},
       })
    EXPECT_EQ(f.intersects(c.bounds), c.visible) << c.what;
}

TEST(Frustum, APictureOfUnknownWidthKeepsEverythingSideways) {
  // Passing false drops the left and right limits only; height and depth still reject boxes.
  const Frustum f = Frustum::fromViewProjection(viewProjection(), false);
  EXPECT_TRUE(f.intersects(box({40, 0, 10})));
  EXPECT_FALSE(f.intersects(box({0, 40, 10})));
  EXPECT_FALSE(f.intersects(box({0, 0, -5})));
  // A wide picture sees further to the side than a square one.
  const Frustum wide = Frustum::fromViewProjection(viewProjection(2.f));
  // An aspect of 2 doubles the half width at z = 10 to 11.5, so the box rejected above at x = 8 is
  // now inside.
  EXPECT_TRUE(wide.intersects(box({8, 0, 10})));
}

TEST(Frustum, BoundsFollowScaleAndRotation) {
  const Bounds b = primitiveBounds(Primitive::Cylinder)
                       .transformed(glm::rotate(glm::translate(glm::mat4(1.f), {1, 2, 3}),
                                                glm::radians(90.f), {1, 0, 0}));
  EXPECT_NEAR(b.centre.x, 1.f, 1e-5f);
  EXPECT_NEAR(b.centre.y, 2.f, 1e-5f);
  EXPECT_NEAR(b.centre.z, 3.f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);  // lying down: its height is along z now
  EXPECT_NEAR(b.extents.z, 1.f, 1e-5f);
}
