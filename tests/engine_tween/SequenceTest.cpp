/*
 * Checks how a sequence places tweens, intervals and callbacks on one timeline and plays them as a
 * unit. Each test builds a sequence from a local TweenManager, moves time with advance() or a
 * single update(), then compares the written values and a log of callbacks. Building has to come
 * before the first update that plays the sequence, and a tween handed to a sequence is driven by
 * it from then on. Later tests cover loops, nesting, kills from inside callbacks and targets that
 * die midway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

using testing::advance;
using testing::Thing;

struct Scene {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

TEST(SequenceTest, AppendJoinInsertIntervalAndCallbackTiming) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  Scene s;
  std::vector<std::string> log;
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(&s.x, 1.0f, 1.0f))   // 0 .. 1
      .append(tweens.to(&s.x, 3.0f, 1.0f))  // 1 .. 2, starts from wherever x is then
      .join(tweens.to(&s.y, 1.0f, 1.0f))    // 1 .. 2
      .insert(0.5f, tweens.to(&s.z, 1.0f, 0.5f))
      .appendInterval(0.5f)
      .appendCallback([&] { log.push_back("callback"); })
      .onComplete([&] { log.push_back("complete"); });
  // The appended parts take 1 + 1 + 0.5 seconds. The joined tween shares the second slot and the
  // inserted one ends at 1.0, so neither adds length.
  EXPECT_FLOAT_EQ(seq.duration(), 2.5f);

  struct Expect {
    float x, y, z;
  };
  // The row for 1.5 shows the late start value: x runs from 1 to 3, so it is 2 halfway, not 1.5 as
  // it would be from 0.
  const std::vector<Expect> expected = {
      {0.5f, 0.0f, 0.0f},  // 0.5
      {1.0f, 0.0f, 1.0f},  // 1.0
      {2.0f, 0.5f, 1.0f},  // 1.5
      {3.0f, 1.0f, 1.0f},  // 2.0
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    advance(tweens, 0.5f);
    EXPECT_FLOAT_EQ(s.x, expected[i].x) << "at " << 0.5 * (i + 1);
    EXPECT_FLOAT_EQ(s.y, expected[i].y) << "at " << 0.5 * (i + 1);
    EXPECT_FLOAT_EQ(s.z, expected[i].z) << "at " << 0.5 * (i + 1);
  }
  // At 2.0 the closing interval is still running, so the callback placed behind it has not fired
  // yet.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(seq.isActive());
  advance(tweens, 0.5f);
  // Both fall on 2.5, and the timeline's own callback must come before the completion of the
  // whole.
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FALSE(seq.isActive());
}

TEST(SequenceTest, ChildrenAndCallbacksCrossedInOneBigStepRunInTimeOrder) {
  TweenManager tweens;
  std::vector<std::string> log;
  float a = 0.0f;
  float b = 0.0f;
  Sequence seq = tweens.sequence();
  seq.appendCallback([&] { log.push_back("at 0"); })
      .append(tweens.to(&a, 1.0f, 1.0f).onComplete([&] { log.push_back("a done"); }))
      .appendCallback([&] { log.push_back("at 1"); })
      .append(tweens.to(&b, 1.0f, 1.0f).onStart([&] { log.push_back("b start"); }))
      .onComplete([&] { log.push_back("complete"); });
  // One step covers the whole two-second timeline, so order cannot come from frame timing; the
  // sequence has to visit its entries by their position.
  tweens.update(5.0f, 5.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"at 0", "a done", "at 1", "b start", "complete"}));
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST(SequenceTest, RestartLoopsRewindTheChildren) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  float x = 0.0f;
  int steps = 0;
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(&x, 1.0f, 1.0f))
      .append(tweens.to(&x, 3.0f, 1.0f))
      .setLoops(2)
      .onStepComplete([&] { ++steps; });
  // The first pass takes 2 seconds, leaving 0.5 for the second.
  advance(tweens, 2.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);  // second pass, back in the first tween
  EXPECT_EQ(steps, 1);
  advance(tweens, 1.0f);
  // At 3.5 the second pass is 1.5 seconds in: 1 + (3 - 1) * 0.5 = 2. Reading the start value anew
  // from a wrongly rewound x would change this.
  EXPECT_FLOAT_EQ(x, 2.0f);  // the second tween still starts from 1
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 3.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(seq.isActive());
}

TEST(SequenceTest, YoyoPlaysTheTimelineBackwards) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  float x = 0.0f;
  std::vector<std::string> log;
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(&x, 1.0f, 1.0f))
      .appendCallback([&] { log.push_back("middle"); })
      .append(tweens.to(&x, 3.0f, 1.0f))
      .setLoops(2, LoopType::Yoyo);
  // The forward pass ends at 2.0 with x at 3, then the last 0.5 seconds run back to timeline time
  // 1.5.
  advance(tweens, 2.5f);
  EXPECT_FLOAT_EQ(x, 2.0f);  // 1.5 s into the timeline, played backwards
  advance(tweens, 1.0f);
  // At 3.5 the timeline stands at 0.5, inside the first tween again, and the middle callback at
  // 1.0 has been crossed a second time.
  EXPECT_FLOAT_EQ(x, 0.5f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "middle"}));  // crossed both ways
}

TEST(SequenceTest, NestedSequenceAndSequenceEase) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  float x = 0.0f;
  float y = 0.0f;
  Sequence inner = tweens.sequence();
  inner.append(tweens.to(&y, 2.0f, 1.0f));
  Sequence outer = tweens.sequence();
  // The ease bends the time of the whole two-second timeline, while the children keep their own
  // linear ease inside it.
  outer.append(tweens.to(&x, 1.0f, 1.0f)).append(inner).setEase(Ease::InQuad);
  EXPECT_FALSE(inner.isActive());  // moved into the outer one
  advance(tweens, 1.0f);           // timeline time 2 * 0.5^2 = 0.5
  EXPECT_FLOAT_EQ(x, 0.5f);
  advance(tweens, 0.5f);  // timeline time 2 * 0.75^2 = 1.125
  EXPECT_FLOAT_EQ(x, 1.0f);
  // The inner sequence starts at 1.0, so it is 0.125 seconds in: 2 * 0.125 = 0.25.
  EXPECT_FLOAT_EQ(y, 0.25f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(y, 2.0f);
}

TEST(SequenceTest, DelayAndCompleteJumpToTheEnd) {
  TweenManager tweens;
  Scene s;
  std::vector<std::string> log;
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(&s.x, 1.0f, 1.0f))
      .appendCallback([&] { log.push_back("callback"); })
      .append(tweens.to(&s.y, 2.0f, 1.0f))
      .setDelay(1.0f)
      .onComplete([&] { log.push_back("complete"); });
  advance(tweens, 0.5f);
  // Called halfway through the delay, before any child has started; completing must still write
  // both end values and run the callback between them.
  seq.complete();
  EXPECT_FLOAT_EQ(s.x, 1.0f);
  EXPECT_FLOAT_EQ(s.y, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
}

TEST(SequenceTest, KilledFromItsOwnCallbackStopsThere) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  float x = 0.0f;
  std::vector<std::string> log;
  Sequence seq = tweens.sequence();
  seq.appendCallback([&] {
       log.push_back("first");
       // The second callback sits at the same time 0 and the update would cover the entire
       // timeline, so the kill has to be noticed between two entries of one step.
       seq.kill();
     })
      .appendCallback([&] { log.push_back("second"); })
      .append(tweens.to(&x, 1.0f, 1.0f))
      .onComplete([&] { log.push_back("complete"); });
  tweens.update(2.0f, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST(SequenceTest, NestedTweenWithDeadTargetStopsQuietly) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  auto thing = std::make_shared<Thing>();
  float other = 0.0f;
  int childCompletes = 0;
  bool done = false;
  Sequence seq = tweens.sequence();
  seq.append(
         tweens.to(&thing->x, 1.0f, 1.0f).setTarget(thing).onComplete([&] { ++childCompletes; }))
      .join(tweens.to(&other, 1.0f, 1.0f))
      .onComplete([&] { done = true; });
  advance(tweens, 0.5f);
  EXPECT_TRUE(tweens.isTweening(thing));
  // Drops the last owner, so setTarget must not keep the object alive. The tween holds a raw
  // pointer to x and must not write through it after this.
  thing.reset();
  advance(tweens, 0.5f);
  // The dead child skips its completion callback, yet the sequence still runs its full second and
  // completes.
  EXPECT_EQ(childCompletes, 0);
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_TRUE(done);
}

TEST(SequenceTest, KillByTargetReachesNestedTweens) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  auto thing = std::make_shared<Thing>();
  float other = 0.0f;
  Sequence seq = tweens.sequence();
  seq.append(tweens.to(&thing->x, 1.0f, 1.0f).setTarget(thing)).join(tweens.to(&other, 1.0f, 1.0f));
  advance(tweens, 0.5f);
  // The count covers the nested tween alone; the sequence around it is not a match for the target.
  EXPECT_EQ(tweens.killByTarget(thing), 1);
  advance(tweens, 0.25f);
  // The killed child keeps the value it had at 0.5 seconds while its sibling plays on to 0.75.
  EXPECT_FLOAT_EQ(thing->x, 0.5f);
  EXPECT_FLOAT_EQ(other, 0.75f);
  EXPECT_TRUE(seq.isActive());
}

TEST(SequenceTest, CompletingANestedTweenByTarget) {
  TweenManager tweens;
  tweens.setDefaultEase(Ease::Linear);
  auto thing = std::make_shared<Thing>();
  float other = 0.0f;
  int childCompletes = 0;
  Sequence seq = tweens.sequence();
  seq.append(
         tweens.to(&thing->x, 1.0f, 1.0f).setTarget(thing).onComplete([&] { ++childCompletes; }))
      .append(
          tweens.to(&other, 1.0f, 1.0f).setLoops(kInfiniteLoops));  // endless inside: played once
  // An endless child would leave the sequence without an end, so it counts as one pass: 1 + 1 = 2.
  EXPECT_FLOAT_EQ(seq.duration(), 2.0f);
  advance(tweens, 0.25f);
  EXPECT_EQ(tweens.killByTarget(thing, true), 1);
  EXPECT_FLOAT_EQ(thing->x, 1.0f);
  EXPECT_EQ(childCompletes, 1);
  // Completing the child early does not shorten the timeline. At 1.5 seconds the second tween is
  // 0.5 in, and the first must not report completion again when its slot ends.
  advance(tweens, 1.25f);
  EXPECT_FLOAT_EQ(other, 0.5f);
  EXPECT_EQ(childCompletes, 1);
}

TEST(SequenceTest, RefusesTweensAlreadyPlayingAndBuildingAfterStart) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  Tween running = tweens.to(&a, 1.0f, 1.0f);
  tweens.update(0.25f, 0.25f);
  Sequence seq = tweens.sequence();
  // The tween has already been stepped, so it is refused and stays with the manager; the sequence
  // remains empty.
  seq.append(running);
  EXPECT_TRUE(running.isActive());
  EXPECT_FLOAT_EQ(seq.duration(), 0.0f);
  seq.appendInterval(1.0f);
  // This first step starts the sequence, which closes it to further building.
  tweens.update(0.25f, 0.25f);
  Tween late = tweens.to(&b, 1.0f, 1.0f);
  seq.append(late);
  EXPECT_TRUE(late.isActive());
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
  // Accepting itself as a child would make the timeline contain itself.
  seq.append(seq);  // itself: refused
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
}

TEST(SequenceTest, EmptySequenceCompletesOnItsFirstStep) {
  TweenManager tweens;
  bool done = false;
  // The returned handle is dropped at once, which does not end the sequence; the manager keeps it.
  tweens.sequence().onComplete([&] { done = true; });
  // Even a step of zero seconds must finish it, since there is no time left to wait for.
  tweens.update(0.0f, 0.0f);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine::tween
