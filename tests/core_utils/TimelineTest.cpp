/*
 * Checks how time groups and elements turn the engine's frame delta into their own. A group
 * multiplies the delta by its scale and by those of its parents, which it names by position in the
 * TimeKeeper's list. An element follows its own parents to the top and uses that one's group and
 * scale. Loops, groups that are gone and positions past the end must still give a usable number.
 * The last test counts frames for a wait measured in element time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/timeline/TimeController.h"
#include "core/timeline/TimeControllerElement.h"
#include "core/timeline/TimeKeeper.h"

using namespace OrbitEngine::Timer;

namespace {

constexpr float kEngineDelta = 0.1f;

// The parent is a position in the keeper's list, counted from 1, with 0 for none. It means nothing
// until the groups are added in the matching order.
std::shared_ptr<TimeController> group(std::string name, int parent, float scale) {
  auto g = std::make_shared<TimeController>();
  g->nameGroup = std::move(name);
  g->_parent = parent;
  g->timScale = scale;
  return g;
}

std::shared_ptr<TimeControllerElement> element(
    int groupIndex, float scale, std::shared_ptr<TimeControllerElement> parent = nullptr) {
  auto e = std::make_shared<TimeControllerElement>();
  e->_groupName = groupIndex;
  e->timeScale = scale;
  e->timeLineParent = parent;
  return e;
}

}  // namespace

TEST(Timeline, GroupsAndElementsScaleTheEngineDelta) {
  // Positions count from 1: 1 Global, 2 Fast (under Global), 3 Orphan (parent past the list),
  // 4 and 5 parents of each other, 6 its own parent, 7 gone.
  const auto global = group("Global", 0, 0.5f);
  const auto fast = group("Fast", 1, 2.0f);
  const auto orphan = group("Orphan", 9, 3.0f);
  const auto loopA = group("LoopA", 5, 1.5f);
  const auto loopB = group("LoopB", 4, 2.0f);
  const auto self = group("Self", 6, 4.0f);
  auto gone = group("Gone", 0, 8.0f);

  TimeKeeper keeper;
  // The order of this list fixes the positions that the parents above refer to.
  for (const auto& g : {global, fast, orphan, loopA, loopB, self, gone}) keeper.addTimerGroup(g);
  // Must not add an eighth entry: customParent(99) clamps to 7 below.
  keeper.addTimerGroup(fast);  // already listed
  // Drops the last owner, which shows that the keeper doesn't keep groups alive. The entry stays
  // at position 7, so later positions would not move.
  gone.reset();
  const TimeKeeper empty;

  // For grandChild the walk goes child, then top, giving group 1 and scale 2: 0.1 * 0.5 * 2 = 0.1.
  // The 100 and the 7 on the way have no effect.
  const auto top = element(1, 2.0f);
  const auto child = element(3, 100.0f, top);  // its own group and scale do not count
  const auto grandChild = element(0, 7.0f, child);
  const auto loopX = element(1, 3.0f);
  const auto loopY = element(2, 5.0f, loopX);
  loopX->timeLineParent = loopY;  // X -> Y -> X: the walk from X stops at Y

  // Each row holds a function so that deltas and positions fit one table; positions are cast to
  // float. The functions refer to the locals above and run in the loop below.
  const struct {
    const char* what;
    std::function<float()> actual;
    float expected;
  } cases[] = {
      {"no keeper: the engine delta, the scale ignored",
       [&] { return global->getDeltaTime(nullptr, kEngineDelta); }, kEngineDelta},
      {"root parent", [&] { return global->getDeltaTime(&keeper, kEngineDelta); },
       kEngineDelta * 0.5f},
      {"chain 0.5 then 2 is unchanged", [&] { return fast->getDeltaTime(&keeper, kEngineDelta); },
       kEngineDelta},
      {"parent past the list", [&] { return orphan->getDeltaTime(&keeper, kEngineDelta); },
       kEngineDelta * 3.0f},
      {"parent loop ends", [&] { return loopA->getDeltaTime(&keeper, kEngineDelta); },
       kEngineDelta * 2.0f * 1.5f},
      {"own parent", [&] { return self->getDeltaTime(&keeper, kEngineDelta); },
       kEngineDelta * 4.0f},
      {"element of Fast", [&] { return element(2, 3.0f)->deltaTime(keeper, kEngineDelta); },
       kEngineDelta * 3.0f},
      {"element of the root", [&] { return element(0, 3.0f)->deltaTime(keeper, kEngineDelta); },
       kEngineDelta * 3.0f},
      {"element of a gone group", [&] { return element(7, 3.0f)->deltaTime(keeper, kEngineDelta); },
       kEngineDelta * 3.0f},
      {"element, empty keeper", [&] { return element(2, 3.0f)->deltaTime(empty, kEngineDelta); },
       kEngineDelta * 3.0f},
      {"chain takes the top's group and scale",
       [&] { return grandChild->deltaTime(keeper, kEngineDelta); }, kEngineDelta * 0.5f * 2.0f},
      {"element loop ends", [&] { return loopX->deltaTime(keeper, kEngineDelta); },
       kEngineDelta * 5.0f},
      {"index of Fast", [&] { return float(keeper.getTimeLineIndex("Fast")); }, 2},
      {"index of an unknown name is the first",
       [&] { return float(keeper.getTimeLineIndex("Nope")); }, 1},
      {"index of a gone group's name", [&] { return float(keeper.getTimeLineIndex("Gone")); }, 1},
      {"custom parent clamps", [&] { return float(keeper.customParent(99)); }, 7},
      {"custom parent in range", [&] { return float(keeper.customParent(3)); }, 3},
      {"custom parent, empty keeper", [&] { return float(empty.customParent(2)); }, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.actual(), c.expected) << c.what;

  // Position 0 stands for the root, which has no controller of its own.
  EXPECT_EQ(keeper.getTimeController(0), nullptr);
  EXPECT_EQ(keeper.getTimeController(-1), nullptr);
  EXPECT_EQ(keeper.getTimeController(1), global);
  EXPECT_EQ(keeper.getTimeController(7), nullptr);  // gone
  EXPECT_EQ(keeper.getTimeController(8), nullptr);  // past the end
  EXPECT_EQ(keeper.getTimer("Fast"), fast);
  EXPECT_EQ(keeper.getTimer("Nope"), nullptr);
  // "Root" takes index 0 and the gone group leaves an empty name, so an index in this list equals
  // the position in the keeper.
  EXPECT_EQ(keeper.getAllTimerName(), (std::vector<std::string>{"Root", "Global", "Fast", "Orphan",
                                                                "LoopA", "LoopB", "Self", ""}));

  // Removal closes the gap: Fast moves from 2 to 1 and Orphan from 3 to 2, so positions stored
  // earlier may then point to another group.
  keeper.removeTimerGroup(global.get());
  EXPECT_EQ(keeper.getTimeLineIndex("Fast"), 1);
  EXPECT_EQ(keeper.getTimer("Global"), nullptr);

  auto follower = element(0, 1.0f);
  // Orphan's new position, 2, can't be mistaken for the 1 that an unknown name gives.
  follower->followGroup(keeper, "Orphan");
  EXPECT_EQ(follower->_groupName, 2);
}

TEST(Timeline, ElementWaitCountsElementTime) {
  // A wait of zero or less is over before any frame is added.
  ElementTimeWait zero(0.0f);
  EXPECT_TRUE(zero.finished());
  EXPECT_TRUE(ElementTimeWait(-1.0f).finished());

  // The sum is 0.2 after two frames and 0.3 after three. A length between two multiples of 0.1
  // keeps rounding from changing the count.
  ElementTimeWait wait(0.25f);
  int frames = 0;
  while (!wait.finished()) {
    wait.addFrame(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 3);
}
