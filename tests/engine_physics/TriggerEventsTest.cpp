#include "PhysicsTestHelpers.h"

#include <gtest/gtest.h>

using namespace physics_test;

namespace {

constexpr std::uint64_t kTriggerUser = 100;
constexpr std::uint64_t kRunnerUser = 200;

// A hero-sized capsule passing straight through a trigger box, driven by velocity (dynamic) or
// by pushed poses (kinematic).
class TriggerPass : public ::testing::TestWithParam<BodyKind> {};

TEST_P(TriggerPass, ReportsOneEnterAndOneExit) {
  PhysicsWorld world;
  const BodyId trigger = world.addBody(triggerBox({0, 1, 10}, {1.5f, 1, 0.5f}, kTriggerUser));
  world.addBody(staticBox({0, -0.5f, 10}, {3, 0.5f, 30}));  // ground the trigger sits on
  const BodyId runner = world.addBody(
      movingBody(GetParam(), ColliderShape::capsule(0.5f, 2.0f), {0, 1.05f, 0}, kRunnerUser));
  const float speed = 10.0f;

  std::vector<std::pair<int, PhysicsEvent>> seen;
  for (int i = 0; i < 100; ++i) {
    if (GetParam() == BodyKind::Kinematic) {
      world.setPose(runner, {{0, 1.05f, speed * kStep * static_cast<float>(i)}, {1, 0, 0, 0}});
    } else {
      world.setLinearVelocity(runner, {0, 0, speed});
    }
    world.step(kStep);
    for (const auto& e : world.takeEvents())
      if (e.isTriggerEvent()) seen.emplace_back(i, e);
  }

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second.type, PhysicsEventType::TriggerEnter);
  EXPECT_EQ(seen[1].second.type, PhysicsEventType::TriggerExit);
  for (const auto& [stepIndex, e] : seen) {
    EXPECT_EQ(e.a, trigger);
    EXPECT_EQ(e.b, runner);
    EXPECT_EQ(e.userA, kTriggerUser);
    EXPECT_EQ(e.userB, kRunnerUser);
  }
  // The capsule front reaches z = 9.5 after 0.9 s and its back leaves z = 10.5 after 1.1 s;
  // events may trail by the one step they are measured in.
  EXPECT_GE(seen[0].first, 44);
  EXPECT_LE(seen[0].first, 46);
  EXPECT_GE(seen[1].first, 54);
  EXPECT_LE(seen[1].first, 56);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerPass,
                         ::testing::Values(BodyKind::Dynamic, BodyKind::Kinematic),
                         [](const auto& info) {
                           return std::string(info.param == BodyKind::Dynamic ? "Dynamic"
                                                                              : "Kinematic");
                         });

// Bounding boxes overlap near a box's vertical edge long before the shapes do.
TEST(TriggerEvents, NeedRealOverlapNotJustBoundingBoxes) {
  struct Case {
    float offset;
    std::size_t enters;
  };
  // A sphere of radius 0.5 rises past the edge at x = z = 1 (rounded by Bullet's 0.04 box
  // margin): at 1.3 it dips 0.06 into the box; at 1.345 it passes 0.004 away, close enough for
  // Bullet to keep a contact point; at 1.4 it passes 0.08 away.
  for (const Case c : {Case{1.3f, 1}, Case{1.345f, 0}, Case{1.4f, 0}}) {
    PhysicsWorld world;
    world.addBody(triggerBox({0, 0, 0}, {1, 1, 1}));
    const BodyId ball = world.addBody(
        movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {c.offset, -4, c.offset}));
    world.setLinearVelocity(ball, {0, 4, 0});
    const auto events = stepAndCollect(world, 100);
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerEnter), c.enters) << "offset " << c.offset;
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerExit), c.enters) << "offset " << c.offset;
  }
}

// A body sitting inside a trigger, with the enter already reported.
struct Occupied {
  PhysicsWorld world;
  BodyId trigger;
  BodyId runner;

  Occupied() {
    trigger = world.addBody(triggerBox({0, 0, 0}, {2, 2, 2}, kTriggerUser));
    runner = world.addBody(
        movingBody(BodyKind::Dynamic, ColliderShape::capsule(0.5f, 2), {0, 0, 0}, kRunnerUser));
    world.step(kStep);
    const auto events = world.takeEvents();
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerEnter), 1u);
  }
};

TEST(TriggerEvents, BodyLeavingByDisableOrRemovalExitsExactlyOnce) {
  for (const bool remove : {false, true}) {
    Occupied s;
    if (remove) {
      s.world.removeBody(s.runner);
    } else {
      s.world.setEnabled(s.runner, false);
    }
    auto events = s.world.takeEvents();  // reported at once, before any further step
    const auto later = stepAndCollect(s.world, 10);
    events.insert(events.end(), later.begin(), later.end());

    ASSERT_EQ(events.size(), 1u) << (remove ? "remove" : "disable");
    EXPECT_EQ(events[0].type, PhysicsEventType::TriggerExit);
    EXPECT_EQ(events[0].a, s.trigger);
    EXPECT_EQ(events[0].userB, kRunnerUser);  // still known after the body is gone
  }
}

TEST(TriggerEvents, ReenabledBodyStillInsideEntersAgain) {
  Occupied s;
  s.world.setEnabled(s.runner, false);
  s.world.setEnabled(s.runner, true);
  const auto events = stepAndCollect(s.world, 3);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PhysicsEventType::TriggerExit);
  EXPECT_EQ(events[1].type, PhysicsEventType::TriggerEnter);
}

TEST(TriggerEvents, TriggerThatGoesAwayReportsNothing) {
  for (const bool remove : {false, true}) {
    Occupied s;
    if (remove) {
      s.world.removeBody(s.trigger);
    } else {
      s.world.setEnabled(s.trigger, false);
    }
    s.world.setLinearVelocity(s.runner, {0, 0, 10});  // walks out of where the trigger was
    EXPECT_TRUE(stepAndCollect(s.world, 50).empty()) << (remove ? "remove" : "disable");
  }
}

TEST(TriggerEvents, DisabledTriggerNeverReports) {
  PhysicsWorld world;
  BodyDesc desc = triggerBox({0, 0, 5}, {1, 1, 1});
  desc.enabled = false;
  const BodyId trigger = world.addBody(desc);
  const BodyId runner =
      world.addBody(movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {0, 0, 0}));
  world.setLinearVelocity(runner, {0, 0, 5});
  EXPECT_TRUE(stepAndCollect(world, 100).empty());
  EXPECT_FALSE(world.isEnabled(trigger));
  EXPECT_GT(world.pose(runner).position.z, 9.0f);  // it really went through
}

// Which pairs report anything: a body of the first kind stands still, one of the second kind is
// moved through it from outside.
TEST(TriggerEvents, OnlyPairsThatCanMeetReport) {
  struct Side {
    BodyKind kind;
    bool trigger;
    int layer = 0;
    std::uint32_t mask = kAllLayers;
  };
  struct Case {
    const char* name;
    Side still;
    Side mover;
    std::size_t enters;
  };
  const Case cases[] = {
      {"trigger meets kinematic", {BodyKind::Static, true}, {BodyKind::Kinematic, false}, 1},
      {"trigger meets kinematic trigger", {BodyKind::Static, true}, {BodyKind::Kinematic, true}, 1},
      {"kinematic triggers meet", {BodyKind::Kinematic, true}, {BodyKind::Kinematic, true}, 1},
      {"trigger meets moved static", {BodyKind::Static, true}, {BodyKind::Static, false}, 0},
      {"static meets kinematic", {BodyKind::Static, false}, {BodyKind::Kinematic, false}, 0},
      {"kinematics meet", {BodyKind::Kinematic, false}, {BodyKind::Kinematic, false}, 0},
      {"mover ignores the layer",
       {BodyKind::Static, true, 2},
       {BodyKind::Kinematic, false, 0, ~(1u << 2)},
       0},
      {"still ignores the layer",
       {BodyKind::Static, true, 2, ~(1u << 4)},
       {BodyKind::Kinematic, false, 4},
       0},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    BodyDesc still = movingBody(c.still.kind, ColliderShape::box({1, 1, 1}), {0, 0, 0});
    still.trigger = c.still.trigger;
    still.layer = c.still.layer;
    still.collisionMask = c.still.mask;
    world.addBody(still);
    BodyDesc mover = movingBody(c.mover.kind, ColliderShape::sphere(0.5f), {0, 0, -5});
    mover.trigger = c.mover.trigger;
    mover.layer = c.mover.layer;
    mover.collisionMask = c.mover.mask;
    const BodyId id = world.addBody(mover);
    std::vector<PhysicsEvent> events;
    for (int i = 0; i <= 50; ++i) {
      world.setPose(id, {{0, 0, -5.0f + 0.2f * static_cast<float>(i)}, {1, 0, 0, 0}});
      world.step(kStep);
      for (const auto& e : world.takeEvents()) events.push_back(e);
    }
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerEnter), c.enters) << c.name;
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerExit), c.enters) << c.name;
    EXPECT_EQ(countType(events, PhysicsEventType::CollisionEnter), 0u) << c.name;
  }
}

TEST(TriggerEvents, ExitOfOldZoneComesBeforeEnterOfNext) {
  PhysicsWorld world;
  world.addBody(triggerBox({0, 0, 1}, {2, 2, 1}, 1));
  world.addBody(triggerBox({0, 0, 3}, {2, 2, 1}, 2));
  const BodyId runner =
      world.addBody(movingBody(BodyKind::Kinematic, ColliderShape::sphere(0.1f), {0, 0, 1.5f}));
  world.step(kStep);
  ASSERT_EQ(world.takeEvents().size(), 1u);
  world.setPose(runner, {{0, 0, 2.5f}, {1, 0, 0, 0}});  // one step from zone 1 into zone 2
  world.step(kStep);
  const auto events = world.takeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PhysicsEventType::TriggerExit);
  EXPECT_EQ(events[0].userA, 1u);
  EXPECT_EQ(events[1].type, PhysicsEventType::TriggerEnter);
  EXPECT_EQ(events[1].userA, 2u);
}

}  // namespace
