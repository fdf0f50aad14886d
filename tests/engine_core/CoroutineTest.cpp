/*
 * Runs coroutines on a component and checks when they resume and what ends them. A sequence is
 * made by calling a member coroutine and handed to startCoroutine(), which runs it up to its first
 * wait; engine.run() and engine.step() then move the clocks and resume it when its wait is over.
 * The log and flags on the components show how far each sequence got, and runningCount() shows
 * whether any is left.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct Seq : Component {
  std::vector<std::string> log;
  float mark = 0;
  // The text is taken by value so that the coroutine's own frame holds it. A reference to the
  // caller's temporary would dangle after the first wait.
  Coroutine waitThenNote(float s, std::string what) {
    co_await WaitForSeconds{s};
    log.push_back(what);
  }
  Coroutine nested() {
    log.push_back("begin");
    // Awaiting another coroutine holds this one until the child has finished, so "child" is logged
    // before "after child".
    co_await waitThenNote(0.5f, "child");
    log.push_back("after child");
    co_await WaitForSecondsRealtime{0.5f};
    log.push_back("after realtime");
  }
};

struct CoroutineTest : ::testing::Test {
  Engine engine;
  // Declared after engine because its initializer uses it; members are initialized in declaration
  // order.
  Seq& seq = engine.scenes().activeScene()->createObject("S").addComponent<Seq>();
};
}  // namespace

TEST_F(CoroutineTest, GameTimeWaitsStretchWithTheTimeScaleAndRealtimeOnesDoNot) {
  engine.time().setTimeScale(0.5f);
  seq.startCoroutine(seq.nested());
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
  engine.run(0.9f, 0.1f);
  EXPECT_EQ(seq.log.size(), 1u);  // 0.45 s of game time
  engine.run(0.2f, 0.1f);
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin", "child", "after child"}));
  // Game time reaches 0.5 s after 1.0 s of real time. The realtime wait starts there and is due at
  // 1.5 s, so a total of 1.4 s is still too early.
  engine.run(0.3f, 0.1f);
  EXPECT_EQ(seq.log.size(), 3u);
  engine.run(0.1f, 0.1f);
  EXPECT_EQ(seq.log.back(), "after realtime");
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
}

TEST_F(CoroutineTest, DeactivatingTheOwnerStopsItsSequences) {
  seq.startCoroutine(seq.waitThenNote(0.2f, "fired"));
  // Stops the sequence for good: activating the object again further down does not bring it back,
  // and the log then shows just one "fired".
  seq.gameObject().setActive(false);
  engine.run(1.f, 0.1f);
  EXPECT_TRUE(seq.log.empty());
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
  // Disabling only the component does not stop them.
  seq.gameObject().setActive(true);
  seq.startCoroutine(seq.waitThenNote(0.2f, "fired"));
  seq.setEnabled(false);
  engine.run(0.5f, 0.1f);
  EXPECT_EQ(seq.log, (std::vector<std::string>{"fired"}));
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsItsSequences) {
  seq.startCoroutine(seq.nested());
  engine.destroy(seq.gameObject());
  engine.run(2.f, 0.1f);
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
}

TEST_F(CoroutineTest, StopAllAndWaitForAnotherSequence) {
  // The handle lets a second component wait for this sequence. At 0.2 s the 0.3 s wait is still
  // open; at 0.4 s it has ended and the waiter has gone on.
  auto h = seq.startCoroutine(seq.waitThenNote(0.3f, "first"));
  struct Waiter : Component {
    bool done = false;
    Coroutine waitFor(CoroutineHandle h) {
      co_await h;
      done = true;
    }
  };
  auto& w = engine.scenes().activeScene()->createObject("W").addComponent<Waiter>();
  w.startCoroutine(w.waitFor(h));
  engine.run(0.2f, 0.1f);
  EXPECT_FALSE(w.done);
  engine.run(0.2f, 0.1f);
  EXPECT_TRUE(w.done);
  seq.startCoroutine(seq.waitThenNote(0.3f, "second"));
  seq.startCoroutine(seq.waitThenNote(0.3f, "third"));
  engine.coroutines().stopAll();
  engine.run(1.f, 0.1f);
  EXPECT_EQ(seq.log, (std::vector<std::string>{"first"}));
}

TEST_F(CoroutineTest, ASequenceThatThrowsIsStoppedAndLogged) {
  struct Bad : Component {
    Coroutine boom() {
      // The wait moves the throw out of startCoroutine() and into the next step(), which must
      // return normally with the sequence removed.
      co_await NextFrame{};
      throw std::runtime_error("boom");
    }
  };
  auto& b = engine.scenes().activeScene()->createObject("B").addComponent<Bad>();
  b.startCoroutine(b.boom());
  engine.step(0.016f);
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
}

TEST_F(CoroutineTest, WaitUntilChecksEachFrame) {
  bool flag = false;
  struct U : Component {
    bool* flag = nullptr;
    int resumed = 0;
    Coroutine run() {
      co_await WaitUntil{[this] { return *flag; }};
      ++resumed;
    }
  };
  auto& u = engine.scenes().activeScene()->createObject("U").addComponent<U>();
  // Set before the start, because the condition dereferences the pointer whenever it is checked.
  u.flag = &flag;
  u.startCoroutine(u.run());
  engine.run(0.5f, 0.1f);
  EXPECT_EQ(u.resumed, 0);
  flag = true;
  engine.step(0.1f);
  EXPECT_EQ(u.resumed, 1);
}
