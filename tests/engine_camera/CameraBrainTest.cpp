#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/render_scene/SceneRenderer.h"

using namespace engine::camera;

namespace {
constexpr float kDt = 1.f / 64.f;  // exact in binary, so blend times land on frames

CameraBlendEntry entry(std::string from, std::string to, CameraBlendStyle style, float time) {
  CameraBlendEntry e;
  e.from = std::move(from);
  e.to = std::move(to);
  e.blend.style = style;
  e.blend.time = time;
  return e;
}
}  // namespace

// Cameras 0, 1, 2 are enabled in that order, then the steps run; the brain's pass picks one.
TEST(CameraBrainTest, TheLiveCameraIsTheHighestPriorityThenTheLastEnabled) {
  struct Op {
    enum Kind { Enable, Disable, Priority } kind;
    int camera;
    int value = 0;
  };
  struct Case {
    std::string what;
    std::vector<int> priorities;
    std::vector<Op> ops;
    int live;  // -1: none
  };
  const std::vector<Case> cases = {
      {"highest priority", {10, 20, 5}, {}, 1},
      {"equal priorities: the last enabled", {10, 10, 10}, {}, 2},
      {"enabled again: the newest of equals", {10, 10, 10}, {{Op::Disable, 0}, {Op::Enable, 0}}, 0},
      {"a disabled camera is never live", {10, 20, 5}, {{Op::Disable, 1}}, 0},
      {"a raised priority beats recency", {10, 10, 10}, {{Op::Priority, 0, 11}}, 0},
      {"raising to a tie does not count as enabling", {5, 10, 10}, {{Op::Priority, 0, 10}}, 2},
      {"none enabled", {10}, {{Op::Disable, 0}}, -1},
  };
  for (const auto& c : cases) {
    CameraWorld w;
    std::vector<VirtualCamera*> cams;
    for (size_t i = 0; i < c.priorities.size(); ++i)
      cams.push_back(
          &w.fixedCamera("Cam " + std::to_string(i), {float(i) * 10.f, 1.f, 0.f}, c.priorities[i]));
    for (const auto& op : c.ops) {
      auto& cam = *cams[size_t(op.camera)];
      if (op.kind == Op::Enable) cam.setEnabled(true);
      if (op.kind == Op::Disable) cam.setEnabled(false);
      if (op.kind == Op::Priority) cam.priority = op.value;
    }
    w.step();
    if (c.live < 0) {
      EXPECT_EQ(w.brain.ActiveVirtualCamera(), nullptr) << c.what;
      EXPECT_FALSE(w.brain.hasOutput()) << c.what;
      EXPECT_EQ(w.cameraPosition(), glm::vec3(0.f, 100.f, 0.f)) << c.what << ": left alone";
      continue;
    }
    EXPECT_EQ(w.brain.ActiveVirtualCamera(), cams[size_t(c.live)]) << c.what;
    // The first live camera is cut to.
    EXPECT_EQ(w.cameraPosition(), glm::vec3(float(c.live) * 10.f, 1.f, 0.f)) << c.what;
  }
}

// "A" at x 0 is live; "B" at x 10 takes over. The main camera's x after 0, 1/4, 1/2 and 1 s.
TEST(CameraBrainTest, ASwitchBlendsByTheBlendList) {
  struct Case {
    std::string what;
    std::vector<CameraBlendEntry> entries;
    CameraBlendStyle defaultStyle;
    std::array<float, 4> x;
  };
  const std::string any(kAnyCamera);
  const std::vector<Case> cases = {
      {"A to B, linear 1 s",
       {entry("A", "B", CameraBlendStyle::Linear, 1.f)},
       CameraBlendStyle::Cut,
       {0.f, 2.5f, 5.f, 10.f}},
      {"any camera to B, ease in and out 1 s",
       {entry(any, "B", CameraBlendStyle::EaseInOut, 1.f)},
       CameraBlendStyle::Cut,
       {0.f, 1.5625f, 5.f, 10.f}},
      {"A to any camera, hard in 0.5 s",
       {entry("A", any, CameraBlendStyle::HardIn, 0.5f)},
       CameraBlendStyle::Cut,
       {0.f, 2.5f, 10.f, 10.f}},
      {"no entry: the default cut", {}, CameraBlendStyle::Cut, {10.f, 10.f, 10.f, 10.f}},
      {"no entry: the default linear 1 s", {}, CameraBlendStyle::Linear, {0.f, 2.5f, 5.f, 10.f}},
      {"an entry of no time cuts",
       {entry("A", "B", CameraBlendStyle::Linear, 0.f)},
       CameraBlendStyle::Linear,
       {10.f, 10.f, 10.f, 10.f}},
  };
  for (const auto& c : cases) {
    CameraWorld w;
    w.brain.customBlends = c.entries;
    w.brain.defaultBlend.style = c.defaultStyle;
    w.brain.defaultBlend.time = 1.f;
    w.fixedCamera("A", {0.f, 1.f, 0.f}, 10, 40.f);
    auto& b = w.fixedCamera("B", {10.f, 1.f, 0.f}, 5, 80.f);
    w.step(kDt);
    ASSERT_EQ(w.brain.ActiveVirtualCamera()->gameObject().name(), "A") << c.what;
    b.priority = 20;
    w.step(kDt);  // the switch: the blend starts here
    EXPECT_EQ(w.brain.ActiveVirtualCamera(), &b) << c.what;
    EXPECT_NEAR(w.cameraPosition().x, c.x[0], 1e-4f) << c.what << " at 0 s";
    w.run(0.25f, kDt);
    EXPECT_NEAR(w.cameraPosition().x, c.x[1], 1e-4f) << c.what << " at 0.25 s";
    w.run(0.25f, kDt);
    EXPECT_NEAR(w.cameraPosition().x, c.x[2], 1e-4f) << c.what << " at 0.5 s";
    // The lens blends with the pose.
    EXPECT_NEAR(w.camera.fieldOfView, 40.f + 4.f * c.x[2], 1e-3f) << c.what;
    w.run(0.5f, kDt);
    EXPECT_NEAR(w.cameraPosition().x, c.x[3], 1e-4f) << c.what << " at 1 s";
    EXPECT_FALSE(w.brain.IsBlending()) << c.what;
  }
}

TEST(CameraBrainTest, AnotherSwitchDuringABlendStartsFromTheBlendInProgress) {
  CameraWorld w;
  w.brain.defaultBlend.style = CameraBlendStyle::Linear;
  w.brain.defaultBlend.time = 1.f;
  w.fixedCamera("A", {0.f, 0.f, 0.f}, 10);
  auto& b = w.fixedCamera("B", {10.f, 0.f, 0.f}, 5);
  auto& c = w.fixedCamera("C", {0.f, 10.f, 0.f}, 1);
  w.step(kDt);
  b.priority = 20;
  w.step(kDt);
  w.run(0.5f, kDt);
  ASSERT_NEAR(w.cameraPosition().x, 5.f, 1e-4f);
  c.priority = 30;
  w.step(kDt);
  // No jump at the switch: the view leaves from where the first blend had got to.
  EXPECT_NEAR(w.cameraPosition().x, 5.f + 10.f * kDt, 1e-3f);
  EXPECT_NEAR(w.cameraPosition().y, 0.f, 1e-4f);
  auto blend = w.brain.activeBlend();
  ASSERT_TRUE(blend);
  EXPECT_EQ(blend->to, &c);
  EXPECT_EQ(blend->from, nullptr);  // from a blend, not from one camera
  w.run(0.5f, kDt);
  // The first blend went on underneath (it has reached B) while C came halfway in.
  EXPECT_NEAR(w.cameraPosition().x, 5.f, 1e-3f);
  EXPECT_NEAR(w.cameraPosition().y, 5.f, 1e-3f);
  w.run(0.5f, kDt);
  EXPECT_EQ(w.cameraPosition(), glm::vec3(0.f, 10.f, 0.f));
  EXPECT_FALSE(w.brain.IsBlending());
}

TEST(CameraBrainTest, TheOutgoingCameraKeepsFollowingItsTargetWhileItBlendsOut) {
  CameraWorld w;
  w.brain.defaultBlend.style = CameraBlendStyle::Linear;
  w.brain.defaultBlend.time = 1.f;
  auto& hero = w.target("Hero", {0.f, 0.f, 0.f});
  auto& a = w.fixedCamera("A", {0.f, 0.f, 0.f}, 10);
  a.body = CameraBody::Transposer;
  a.follow = hero.transformRef();
  a.followOffset = {0.f, 0.f, 0.f};
  auto& b = w.fixedCamera("B", {0.f, 0.f, 20.f}, 5);
  w.step(kDt);
  b.priority = 20;
  a.setEnabled(false);  // as the camera director does with every camera but the live one
  w.step(kDt);
  hero.transform().setPosition({8.f, 0.f, 0.f});
  w.run(0.5f, kDt);
  EXPECT_NEAR(w.cameraPosition().x, 4.f, 1e-3f);  // halfway between the moved A and B
  EXPECT_NEAR(w.cameraPosition().z, 10.f, 1e-3f);
}

TEST(CameraBrainTest, TheRendererDrawsFromTheBrainsOutput) {
  CameraWorld w;
  auto& v = w.fixedCamera("Live", {3.f, 4.f, -5.f}, 10, 47.f);
  v.transform().setEulerAngles({20.f, 10.f, 0.f});
  v.lens.farClipPlane = 250.f;
  w.step();
  engine::SceneRenderer renderer;
  engine::render::RenderFrame frame;
  renderer.collect(w.engine, frame);
  EXPECT_EQ(frame.camera.position, glm::vec3(3.f, 4.f, -5.f));
  EXPECT_NEAR(glm::dot(frame.camera.forward(), v.transform().forward()), 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(frame.camera.fovDegrees, 47.f);
  EXPECT_FLOAT_EQ(frame.camera.farPlane, 250.f);
}

namespace {
// Moves its object 1 unit along x in every late update.
struct LateMover : engine::Component {
  void lateUpdate() override {
    transform().setPosition(transform().position() + glm::vec3(1.f, 0.f, 0.f));
  }
};
}  // namespace

// A target moved in a late update that runs after the brain's: how far the camera trails it.
TEST(CameraBrainTest, TheUpdateMethodDecidesWhenTheCameraMoves) {
  struct Case {
    BrainUpdateMethod method;
    int frames;
    float lag;
  };
  // Frames of 1/64 s, a physics step every other frame (1/32 s).
  const std::vector<Case> cases = {
      {BrainUpdateMethod::SmartUpdate, 9, 1.f},   // with the late updates, before the mover
      {BrainUpdateMethod::LateUpdate, 9, 0.f},    // after every late update
      {BrainUpdateMethod::FixedUpdate, 10, 1.f},  // after the physics step of frame 10
      {BrainUpdateMethod::FixedUpdate, 9, 2.f},   // frame 9 has no physics step
  };
  for (const auto& c : cases) {
    CameraWorld w;
    w.engine.time().setFixedDeltaTime(1.f / 32.f);
    w.brain.updateMethod = c.method;
    auto& hero = w.target("Hero", {0.f, 0.f, 0.f});
    auto& cam = w.fixedCamera("Cam", {0.f, 0.f, 0.f});
    cam.body = CameraBody::HardLockToTarget;
    cam.follow = hero.transformRef();
    hero.addComponent<LateMover>();
    for (int i = 0; i < c.frames; ++i) w.step(kDt);
    const auto name = engine::EnumNames<BrainUpdateMethod>::names[int(c.method)];
    EXPECT_NEAR(hero.transform().position().x - w.cameraPosition().x, c.lag, 1e-4f)
        << name << " after " << c.frames << " frames";
  }
}
