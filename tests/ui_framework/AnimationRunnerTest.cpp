/*
 * Checks how a tween record moves through its time and how one shared runner drives many records.
 * The first tests call advance on a record by hand; the later ones push cloned records to the
 * runner and let engine frames move them. The records scale their object linearly from 0 to 1, so
 * the object's scale reads directly as the progress. Frames are 1/64 s, a binary fraction, so an
 * arrival can be pinned to one exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkSupport.h"

using namespace OrbitEngine::Tween;
using uiframework::scaleOf;

namespace {

struct RunnerTest : uiframework::FrameworkFixture {};

// One advance of a 1 s record: where it ends up and what it said on the way.
struct AdvanceCase {
  const char* name;
  WrapMode wrap;
  ArrivedAction arrived;
  Direction dir;
  float t0;
  // -1 stands for the start, 1 for the end and 0 for anywhere between. It also remembers an
  // announced arrival: a clamped record at its end stays silent if the state is already 1 and
  // fires if it is not.
  int state0;
  float d;
  float t;
  int state;
  Direction dirAfter;
  bool enabled;
  int forwardEvents, backEvents;
};

TEST_F(RunnerTest, AdvancingARecord) {
  using W = WrapMode;
  using A = ArrivedAction;
  using D = Direction;
  // Time beyond an end is carried over: 0.75 + 0.5 = 1.25 is cut to 1 by a clamp, becomes 0.25 in
  // a loop and 1 - 0.25 = 0.75 going back in a ping-pong. A stop on arrival wins over the wrap and
  // rests at the end, though a ping-pong still flips its direction. The last row spends 0.25
  // reaching 1, a whole 1 returning to 0 and the last 0.25 going forward, so both events fire.
  const AdvanceCase cases[] = {
      {"between the ends", W::Clamp, A::KeepPlaying, D::Forward, 0.f, 0, 0.25f, 0.25f, 0,
       D::Forward, true, 0, 0},
      {"clamp arrives", W::Clamp, A::KeepPlaying, D::Forward, 0.75f, 0, 0.5f, 1.f, 1, D::Forward,
       true, 1, 0},
      {"clamp at its end says nothing again", W::Clamp, A::KeepPlaying, D::Forward, 1.f, 1, 0.5f,
       1.f, 1, D::Forward, true, 0, 0},
      {"clamp at its end from elsewhere", W::Clamp, A::KeepPlaying, D::Forward, 1.f, -1, 0.5f, 1.f,
       1, D::Forward, true, 1, 0},
      {"loop wraps", W::Loop, A::KeepPlaying, D::Forward, 0.75f, 0, 0.5f, 0.25f, 0, D::Forward,
       true, 1, 0},
      {"loop restarts from its end", W::Loop, A::KeepPlaying, D::Forward, 1.f, 1, 0.25f, 0.25f, 0,
       D::Forward, true, 0, 0},
      {"ping-pong turns", W::PingPong, A::KeepPlaying, D::Forward, 0.75f, 0, 0.5f, 0.75f, 0,
       D::Back, true, 1, 0},
      {"back between the ends", W::Clamp, A::KeepPlaying, D::Back, 1.f, 1, 0.25f, 0.75f, 0, D::Back,
       true, 0, 0},
      {"back arrives", W::Clamp, A::KeepPlaying, D::Back, 0.25f, 0, 0.5f, 0.f, -1, D::Back, true, 0,
       1},
      {"back loop wraps", W::Loop, A::KeepPlaying, D::Back, 0.25f, 0, 0.5f, 0.75f, 0, D::Back, true,
       0, 1},
      {"back ping-pong turns", W::PingPong, A::KeepPlaying, D::Back, 0.25f, 0, 0.5f, 0.25f, 0,
       D::Forward, true, 0, 1},
      {"stop on forward arrival", W::Loop, A::StopOnForwardArrived, D::Forward, 0.75f, 0, 0.5f, 1.f,
       1, D::Forward, false, 1, 0},
      {"stop on forward, going back", W::Clamp, A::StopOnForwardArrived, D::Back, 0.25f, 0, 0.5f,
       0.f, -1, D::Back, true, 0, 1},
      {"stop on back arrival", W::PingPong, A::StopOnBackArrived, D::Back, 0.25f, 0, 0.5f, 0.f, -1,
       D::Forward, false, 0, 1},
      {"always stop: ping-pong turns but stops", W::PingPong, A::AlwaysStopOnArrived, D::Forward,
       0.75f, 0, 0.5f, 1.f, 1, D::Back, false, 1, 0},
      {"ping-pong over both ends in one step", W::PingPong, A::KeepPlaying, D::Forward, 0.75f, 0,
       1.5f, 0.25f, 0, D::Forward, true, 1, 1},
  };
  auto& root = object("Root");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case copies the record of a fresh asset, so the listeners and time of one case cannot
    // reach the next.
    AnimationInfo r = scaleAsset(1.f)->_animation;
    r.wrapMode = c.wrap;
    r.arrivedAction = c.arrived;
    r._normalizedTime = c.t0;
    r.start(root, c.dir);
    // Written after start, so advance sees the state of the case and not the one start leaves
    // behind.
    r._state = c.state0;
    int fwd = 0, back = 0;
    r.onForwardArrived().AddListener([&] { ++fwd; });
    r.onBackArrived().AddListener([&] { ++back; });
    r.advance(c.d);
    EXPECT_NEAR(r._normalizedTime, c.t, 1e-5f);
    EXPECT_EQ(r._state, c.state);
    EXPECT_EQ(r.direction, c.dirAfter);
    EXPECT_EQ(r.enabled, c.enabled);
    EXPECT_EQ(fwd, c.forwardEvents);
    EXPECT_EQ(back, c.backEvents);
    EXPECT_NEAR(scaleOf(root), c.t, 1e-5f);  // the last value sampled is where it stands
  }
}

TEST_F(RunnerTest, ADisabledRecordDoesNotMove) {
  AnimationInfo r = scaleAsset(1.f)->_animation;
  r.enabled = false;
  r.advance(0.5f);
  EXPECT_EQ(r._normalizedTime, 0.f);
}

TEST_F(RunnerTest, ARecordOfNoLengthArrivesOncePerFrameWithoutSpinning) {
  auto& root = object("Root");
  AnimationInfo r = scaleAsset(0.f)->_animation;
  r.wrapMode = WrapMode::Loop;
  r.start(root, Direction::Forward);
  int fwd = 0;
  r.onForwardArrived().AddListener([&] { ++fwd; });
  // A wrap of a record without length uses up none of the step, so wrapping until the step is
  // spent would never end. Each advance makes one arrival instead and rests at 1, even in a loop.
  r.advance(0.1f);
  r.advance(0.1f);
  EXPECT_EQ(fwd, 2);
  EXPECT_EQ(r._normalizedTime, 1.f);
}

TEST_F(RunnerTest, AShowAnimationOfOneAndAHalfSecondsFollowsTheClock) {
  auto& root = object("Panel");
  auto record = scaleAsset(1.5f)->_animation.clone();
  int arrived = 0;
  record->onForwardArrived().AddListener([&] { ++arrived; });
  runner().pushAnimation(record, root, Direction::Forward);
  seconds(0.75f);
  EXPECT_NEAR(scaleOf(root), 0.5f, 1e-4f);
  // The record lasts 96 frames. After the first 48 these 47 bring it to frame 95, so the single
  // frame below is the one that arrives.
  seconds(0.75f - uiframework::kDt);
  EXPECT_EQ(arrived, 0);
  EXPECT_TRUE(runner().isRunning(*record));
  frames(1);
  EXPECT_EQ(arrived, 1);
  EXPECT_FLOAT_EQ(scaleOf(root), 1.f);
  EXPECT_FALSE(runner().isRunning(*record));  // arrived where it was going
}

TEST_F(RunnerTest, EachRecordRunsOnItsOwnClock) {
  auto& a = object("Scaled");
  auto& b = object("Real");
  auto scaled = scaleAsset(1.f)->_animation.clone();
  auto real = scaleAsset(1.f)->_animation.clone();
  real->timeMode = TimeMode::Unscaled;
  runner().pushAnimation(scaled, a, Direction::Forward);
  runner().pushAnimation(real, b, Direction::Forward);
  engine.time().setTimeScale(0.5f);
  // Half a second of frames at a time scale of 0.5 is 0.25 s for the scaled record and the full
  // 0.5 s for the unscaled one.
  seconds(0.5f);
  EXPECT_NEAR(scaleOf(a), 0.25f, 1e-4f);
  EXPECT_NEAR(scaleOf(b), 0.5f, 1e-4f);
}

TEST_F(RunnerTest, LoopsAndPingPongsStayUntilStopped) {
  auto& root = object("Root");
  auto loop = scaleAsset(0.5f)->_animation.clone();
  loop->wrapMode = WrapMode::Loop;
  auto pingPong = scaleAsset(0.5f)->_animation.clone();
  pingPong->wrapMode = WrapMode::PingPong;
  runner().pushAnimation(loop, root, Direction::Forward);
  runner().pushAnimation(pingPong, object("Other"), Direction::Forward);
  seconds(0.5f);  // the loop lands exactly on its end in this frame
  seconds(1.f);
  EXPECT_TRUE(runner().isRunning(*loop));
  EXPECT_TRUE(runner().isRunning(*pingPong));
  runner().stopAnimation(*loop);
  EXPECT_FALSE(runner().isRunning(*loop));
}

TEST_F(RunnerTest, TheLastPushedRecordAdvancesFirst) {
  std::vector<std::string> order;
  auto first = scaleAsset(0.5f)->_animation.clone();
  auto second = scaleAsset(0.5f)->_animation.clone();
  first->onForwardArrived().AddListener([&] { order.push_back("first"); });
  second->onForwardArrived().AddListener([&] { order.push_back("second"); });
  runner().pushAnimation(first, object("A"), Direction::Forward);
  runner().pushAnimation(second, object("B"), Direction::Forward);
  // Equal lengths let both records arrive in the same frame, so the order of the events is the
  // order in which the runner visits them.
  seconds(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(RunnerTest, PushingARunningRecordAgainDoesNotSpeedItUp) {
  auto& root = object("Root");
  auto record = scaleAsset(1.f)->_animation.clone();
  runner().pushAnimation(record, root, Direction::Forward);
  seconds(0.25f);
  // A second entry for the same record would advance it twice a frame and give 0.25 + 0.5 = 0.75
  // below instead of 0.5.
  runner().pushAnimation(record, root, Direction::Forward);
  seconds(0.25f);
  EXPECT_NEAR(scaleOf(root), 0.5f, 1e-4f);
  EXPECT_EQ(runner().runningAnimations.size(), 1u);
  // Turning it round mid-way plays back from where it is.
  runner().pushAnimation(record, root, Direction::Back);
  seconds(0.25f);
  EXPECT_NEAR(scaleOf(root), 0.25f, 1e-4f);
}

TEST_F(RunnerTest, ARecordWhoseObjectIsGoneIsDroppedWithoutItsEvents) {
  auto& root = object("Root");
  auto record = scaleAsset(1.f)->_animation.clone();
  int arrived = 0;
  record->onForwardArrived().AddListener([&] { ++arrived; });
  runner().pushAnimation(record, root, Direction::Forward);
  seconds(0.5f);
  engine.destroy(root);
  // This runs well past the 0.5 s the record had left, so a missing event means that it was
  // dropped, not that it is unfinished.
  seconds(1.f);
  EXPECT_EQ(arrived, 0);
  EXPECT_TRUE(runner().runningAnimations.empty());
}

TEST_F(RunnerTest, TheRunnerIsOnePersistentObject) {
  auto* a = OrbitEngine::Tween::TweenBehavior::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(OrbitEngine::Tween::TweenBehavior::Instance(), a);
  frames(1);
  EXPECT_TRUE(a->gameObject().isPersistent());
  // A second one placed in a scene removes itself.
  auto copy = object("Another runner")
                  .addComponent<OrbitEngine::Tween::TweenBehavior>()
                  .ref<OrbitEngine::Tween::TweenBehavior>();
  // The reference in copy turns false once its component is gone, and the removal is given a frame
  // to happen.
  frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(OrbitEngine::Tween::TweenBehavior::Instance(), a);
}

}  // namespace
