/*
 * Checks which components are called each frame and in what order. frameCallsOf() works out from a
 * component's type which per-frame functions it overrides, and the first test compares the
 * resulting bit masks. The other tests build callers that write their id to a shared log; frame()
 * clears the log, steps the engine once and returns the ids in call order. Actions run inside
 * update() switch, create or destroy components in the middle of a pass to pin down when each
 * change takes effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct Quiet : Component {};
struct Updates : Component {
  void update() override {}
};
struct FixedAndLate : Component {
  void fixedUpdate() override {}
  void lateUpdate() override {}
};
struct InheritsUpdate : Updates {};
// The override is private, so code outside the class cannot name it to find out whether it exists.
// The call is then assumed to be wanted, since skipping it would lose a real update.
class HidesUpdate : public Component {
  void update() override {}
};

// Notes its id on every update and runs an action first, when one is set.
struct Caller : Component {
  std::string id;
  std::vector<std::string>* log = nullptr;
  std::function<void()> action;
  void update() override {
    if (action) action();
    log->push_back(id);
  }
};

struct FrameCallsTest : ::testing::Test {
  Engine engine;
  std::vector<std::string> log;
  Scene& scene() { return *engine.scenes().activeScene(); }
  // The log pointer is set before any frame runs, because update() writes through it without a
  // check.
  Caller& caller(const std::string& id) {
    auto& c = scene().createObject(id).addComponent<Caller>();
    c.id = id;
    c.log = &log;
    return c;
  }
  // Clearing first makes the result cover this one step, and returning a copy keeps it intact when
  // the next call clears the log.
  std::vector<std::string> frame() {
    log.clear();
    engine.step(0.01f);
    return log;
  }
};
}  // namespace

TEST(FrameCallsOf, OnlyTheCallsATypeOverrides) {
  EXPECT_EQ(frameCallsOf<Quiet>(), 0);
  EXPECT_EQ(frameCallsOf<Updates>(), kCallsUpdate);
  EXPECT_EQ(frameCallsOf<FixedAndLate>(), kCallsFixedUpdate | kCallsLateUpdate);
  EXPECT_EQ(frameCallsOf<InheritsUpdate>(), kCallsUpdate);
  EXPECT_EQ(frameCallsOf<HidesUpdate>() & kCallsUpdate, kCallsUpdate);  // unnamed: assumed
}

TEST_F(FrameCallsTest, CallsFollowRegistrationOrderWhateverWasToggled) {
  auto& a = caller("A");
  auto& b = caller("B");
  caller("C");
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "C"}));
  b.setEnabled(false);
  a.gameObject().setActive(false);
  // Disabling the component and deactivating its object both take it out of the pass. Once both
  // are undone, A and B return to their old places instead of joining behind C.
  EXPECT_EQ(frame(), (std::vector<std::string>{"C"}));
  b.setEnabled(true);
  a.gameObject().setActive(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FrameCallsTest, ChangesDuringAPassActAsInALoopOverEveryComponent) {
  auto& a = caller("A");
  auto& b = caller("B");
  auto& c = caller("C");
  auto& d = caller("D");
  frame();
  b.setEnabled(false);
  d.setEnabled(false);
  // C enables B (already passed: next frame) and D (still to come: this frame), disables A
  // (passed) and creates E (new: next frame, after its start).
  c.action = [&] {
    b.setEnabled(true);
    d.setEnabled(true);
    a.setEnabled(false);
    caller("E");
    c.action = nullptr;
  };
  // A runs before C switches it off, B's place has already gone by, and D is still ahead, so the
  // pass gives A, C, D. In the next frame A is out, while B and the new E take part.
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"B", "C", "D", "E"}));
}

TEST_F(FrameCallsTest, OneSwitchedOffAndOnAgainInAPassIsCalledOnce) {
  auto& a = caller("A");
  auto& b = caller("B");
  frame();
  // B is taken out and put back before the pass reaches it. It must be neither lost nor called
  // twice.
  a.action = [&] {
    b.setEnabled(false);
    b.setEnabled(true);
  };
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"}));
  // destroy() does not cut the running update short: B still logs its id after the action, and it
  // is gone from the following frame.
  b.action = [&] { engine.destroy(b.gameObject()); };
  a.action = nullptr;
  EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"A"}));
}
