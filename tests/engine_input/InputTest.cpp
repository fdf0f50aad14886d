#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::input;

namespace {

// A frame of the script: events pushed before beginFrame(), then the
// expected phase of finger 0 (or "none" when it must not be there).
struct Step {
  std::vector<InputEvent> events;
  const char* expected;
};

std::string phaseOf(const Input& in, int finger) {
  const Touch* t = in.findTouch(finger);
  if (!t) return "none";
  switch (t->phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

struct Script {
  const char* name;
  std::vector<Step> steps;
};

const glm::vec2 A{100, 200}, B{130, 200};

}  // namespace

TEST(Input, TouchPhasesFollowTheFingerFrameByFrame) {
  const std::vector<Script> scripts = {
      {"down, hold, move, hold, lift, gone",
       {{{InputEvent::touchDown(0, A)}, "Began"},
        {{}, "Stationary"},
        {{InputEvent::touchMove(0, B)}, "Moved"},
        {{}, "Stationary"},
        {{InputEvent::touchUp(0, B)}, "Ended"},
        {{}, "none"}}},
      {"a move to the same spot is no movement",
       {{{InputEvent::touchDown(0, A)}, "Began"}, {{InputEvent::touchMove(0, A)}, "Stationary"}}},
      {"a tap within one frame still shows Began, then Ended",
       {{{InputEvent::touchDown(0, A), InputEvent::touchUp(0, A)}, "Began"},
        {{}, "Ended"},
        {{}, "none"}}},
      {"lift and touch again in one frame: Ended, then a new Began",
       {{{InputEvent::touchDown(0, A)}, "Began"},
        {{InputEvent::touchUp(0, A), InputEvent::touchDown(0, B)}, "Ended"},
        {{}, "Began"},
        {{}, "Stationary"}}},
      {"cancel",
       {{{InputEvent::touchDown(0, A)}, "Began"},
        {{InputEvent::touchCancel(0, A)}, "Canceled"},
        {{}, "none"}}},
      {"moves and lifts of unknown fingers are ignored",
       {{{InputEvent::touchMove(0, A), InputEvent::touchUp(0, A)}, "none"}}},
  };
  for (const Script& s : scripts) {
    Input in;
    for (size_t i = 0; i < s.steps.size(); ++i) {
      for (const InputEvent& e : s.steps[i].events) in.push(e);
      in.beginFrame();
      EXPECT_EQ(phaseOf(in, 0), s.steps[i].expected) << s.name << ", frame " << i;
    }
  }
}

TEST(Input, DeltaIsTheMovementSinceThePreviousFrame) {
  Input in;
  in.push(InputEvent::touchDown(3, {10, 10}));
  in.push(InputEvent::touchMove(3, {12, 10}));  // same frame as the down
  in.beginFrame();
  const Touch* t = in.findTouch(3);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(t->startPosition, glm::vec2(10, 10));

  in.push(InputEvent::touchMove(3, {20, 15}));
  in.push(InputEvent::touchMove(3, {25, 18}));
  in.beginFrame();
  t = in.findTouch(3);
  EXPECT_EQ(t->position, glm::vec2(25, 18));
  EXPECT_EQ(t->deltaPosition, glm::vec2(13, 8));

  in.beginFrame();
  EXPECT_EQ(in.findTouch(3)->deltaPosition, glm::vec2(0, 0));
}

TEST(Input, FingersAreIndependent) {
  Input in;
  in.push(InputEvent::touchDown(0, A));
  in.push(InputEvent::touchDown(1, B));
  in.push(InputEvent::touchUp(0, A));  // held back a frame: finger 0 just began
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  in.push(InputEvent::touchMove(1, A));
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), "Ended");
  EXPECT_EQ(phaseOf(in, 1), "Moved");
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].fingerId, 1);
}

TEST(Input, ButtonsAndKeysPressHoldRelease) {
  Input in;
  in.push(InputEvent::keyDown(Key::Space));
  in.push(InputEvent::mouseDown(MouseButton::Left, {5, 6}));
  in.beginFrame();
  EXPECT_TRUE(in.keyPressed(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  EXPECT_TRUE(in.mousePressed(MouseButton::Left));
  EXPECT_EQ(in.mousePosition(), glm::vec2(5, 6));
  EXPECT_TRUE(in.tapPressed());

  in.push(InputEvent::keyDown(Key::Space));  // auto-repeat
  in.beginFrame();
  EXPECT_FALSE(in.keyPressed(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  EXPECT_FALSE(in.tapPressed());

  in.push(InputEvent::keyUp(Key::Space));
  in.push(InputEvent::mouseUp(MouseButton::Left, {7, 8}));
  in.beginFrame();
  EXPECT_TRUE(in.keyReleased(Key::Space));
  EXPECT_FALSE(in.keyHeld(Key::Space));
  EXPECT_TRUE(in.mouseReleased(MouseButton::Left));

  // Press and release inside one frame: pressed now, released next frame.
  in.push(InputEvent::keyDown(Key::Escape));
  in.push(InputEvent::keyUp(Key::Escape));
  in.beginFrame();
  EXPECT_TRUE(in.backPressed());
  in.beginFrame();
  EXPECT_TRUE(in.keyReleased(Key::Escape));
  EXPECT_FALSE(in.backPressed());
}

TEST(Input, MouseDragCountsAsTouchWhenAsked) {
  Input in;
  in.setMouseAsTouch(true);
  in.push(InputEvent::mouseMove({1, 1}));  // hovering is no touch
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  in.push(InputEvent::mouseDown(MouseButton::Left, {10, 10}));
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, Input::kMouseFingerId), "Began");
  in.push(InputEvent::mouseMove({40, 10}));
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, Input::kMouseFingerId), "Moved");
  EXPECT_EQ(in.findTouch(0)->deltaPosition, glm::vec2(30, 0));
  in.push(InputEvent::mouseDown(MouseButton::Right, {40, 10}));  // other buttons are not touches
  in.push(InputEvent::mouseUp(MouseButton::Left, {40, 10}));
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), "Ended");
  EXPECT_EQ(in.touchCount(), 1);

  Input plain;
  plain.push(InputEvent::mouseDown(MouseButton::Left, {10, 10}));
  plain.beginFrame();
  EXPECT_EQ(plain.touchCount(), 0);
}

TEST(Input, CancelAllReleasesEverythingHeld) {
  Input in;
  in.push(InputEvent::touchDown(0, A));
  in.push(InputEvent::keyDown(Key::Left));
  in.push(InputEvent::mouseDown(MouseButton::Left, A));
  in.beginFrame();
  in.push(InputEvent::touchDown(1, B));  // still queued when focus goes
  in.cancelAll();
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 0), "Canceled");
  EXPECT_EQ(phaseOf(in, 1), "Began");
  EXPECT_TRUE(in.keyReleased(Key::Left));
  EXPECT_TRUE(in.mouseReleased(MouseButton::Left));
  in.beginFrame();
  EXPECT_EQ(phaseOf(in, 1), "Canceled");
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.pendingEvents(), 0u);
}
