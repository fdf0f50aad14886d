/*
 * Feeds pointer events to the UI event system and checks which element reacts. Presses, moves and
 * releases are queued by pointerDown, pointerMove and pointerUp, and take effect in processPending
 * or in the next engine step, so expectations must come after one of these. Most tests put buttons
 * made by counted() under the pointer and compare the order of names in clicks. Hits are decided
 * by draw order, masks, groups and component state.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine::ui;
using engine::GameObject;
using uitest::kCentre;

namespace {

struct EventSystemTest : uitest::UiFixture {
  std::vector<std::string> clicks;
  // Makes a button that appends its name to clicks. The listener copies the name, because it runs
  // long after the reference passed in may have ended. With the default position and size the
  // button covers 50 pixels each way around its parent's centre.
  Button& counted(const std::string& name, GameObject* parent = nullptr, glm::vec2 pos = {0, 0},
                  glm::vec2 size = {100, 100}) {
    auto& b = button(name, parent, pos, size);
    b.onClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
};

// Records the drag events it takes.
struct DragProbe : engine::Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string> log;
  glm::vec2 moved{0.f};
  void onBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void onDrag(PointerEventData& e) override {
    log.push_back("drag");
    // Summing the deltas lets a test compare the whole distance, however many drag events it was
    // split into.
    moved += e.delta;
  }
  void onEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST_F(EventSystemTest, PressAndReleaseOverAButtonClicksIt) {
  auto& b = counted("Play");
  int downs = 0, ups = 0;
  b.onDown.addListener([&](const PointerEventData& e) {
    ++downs;
    EXPECT_EQ(e.position, kCentre);
  });
  // Counts releases whether or not they end in a click, which is what tells the two gestures below
  // apart.
  b.onUp.addListener([&](const PointerEventData&) { ++ups; });
  tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  // Released away from the button: no click, but the press still ends.
  events->pointerDown(0, kCentre);
  // The button reaches 50 pixels from the centre, so 300 is well outside it. The release still
  // goes to the button that was pressed, which returns to Normal.
  events->pointerUp(0, kCentre + glm::vec2(300, 0));
  events->processPending();
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(b.currentState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, LaterSiblingsAndChildrenAreOnTop) {
  counted("Under");
  auto& over = counted("Over");  // same place, later sibling
  tap(kCentre);
  counted("Child", &over.gameObject(), {0, 0}, {20, 20});
  tap(kCentre);
  // The child reaches 10 pixels from the centre and Over reaches 50, so 40 falls between them.
  tap(kCentre + glm::vec2(40, 0));  // on Over, outside its child
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Child", "Over"}));
}

TEST_F(EventSystemTest, HigherSortingCanvasesAreOnTop) {
  auto& otherCanvas = scene().createObject("Popup");
  // Sorting order outranks creation order: Hud is made after Popup, yet its 0 loses to Popup's 10.
  otherCanvas.addComponent<Canvas>().sortingOrder = 10;
  counted("OnPopup", &otherCanvas);
  auto& hud = scene().createObject("Hud");  // made later, drawn under
  hud.addComponent<Canvas>().sortingOrder = 0;
  counted("OnHud", &hud);
  tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"OnPopup"});
}

TEST_F(EventSystemTest, CanvasGroupsAndInactiveObjectsDecideWhatIsHit) {
  struct Case {
    const char* what;
    // Changes the upper of two overlapping buttons before the tap. An empty clicks list means the
    // top one still took the ray and nothing fell through to Bottom.
    std::function<void(GameObject& top, Button& topButton)> setup;
    std::vector<std::string> clicks;
    bool overUI;
  };
  // Blocking and interactability differ: with blocksRaycasts off the ray passes on to Bottom,
  // while a button that is not interactable still stops it. Both leave the pointer over UI.
  const Case cases[] = {
      {"top takes it", [](GameObject&, Button&) {}, {"Top"}, true},
      {"group lets rays through",
       [](GameObject& g, Button&) { g.addComponent<CanvasGroup>().blocksRaycasts = false; },
       {"Bottom"},
       true},
      {"group not interactable swallows the click",
       [](GameObject& g, Button&) { g.addComponent<CanvasGroup>().interactable = false; },
       {},
       true},
      {"button not interactable swallows the click",
       [](GameObject&, Button& b) { b.setInteractable(false); },
       {},
       true},
      {"inactive object is ignored",
       [](GameObject& g, Button&) { g.setActive(false); },
       {"Bottom"},
       true},
      {"disabled image is not a target",
       [](GameObject& g, Button&) { g.getComponent<Image>()->setEnabled(false); },
       {"Bottom"},
       true},
      {"image not a raycast target",
       [](GameObject& g, Button&) { g.getComponent<Image>()->raycastTarget = false; },
       {"Bottom"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    auto& holder = element(c.what);
    holder.getComponent<RectTransform>()->stretchToParent();
    counted("Bottom", &holder);
    auto& top = counted("Top", &holder);
    c.setup(top.gameObject(), top);
    tap(kCentre);
    EXPECT_EQ(clicks, c.clicks);
    // Pointer 1 is moved but never pressed, so hovering alone has to count as being over UI.
    events->pointerMove(1, kCentre);
    events->processPending();
    EXPECT_EQ(events->isPointerOverUI(1), c.overUI);
    // Switches off this case's buttons so that they can't catch the next case's tap, and so that
    // nothing is left for the check after the loop.
    holder.setActive(false);
  }
  // No pointer event was processed since the last holder was switched off, so the answer has to
  // follow the present tree and not the last processed move.
  EXPECT_FALSE(events->isPointerOverUI(1));  // nothing left under the pointer
}

TEST_F(EventSystemTest, MasksClipHits) {
  auto& viewport = element("Viewport", nullptr, {0, 0}, {200, 200});
  viewport.addComponent<RectMask>();
  // The button reaches 400 pixels each way but the mask only 100, so a tap at 300 misses and one
  // at 50 hits.
  counted("Wide", &viewport, {0, 0}, {800, 100});
  tap(kCentre + glm::vec2(300, 0));  // on the button, outside the mask
  EXPECT_TRUE(clicks.empty());
  tap(kCentre + glm::vec2(50, 0));
  EXPECT_EQ(clicks, std::vector<std::string>{"Wide"});
}

TEST_F(EventSystemTest, WindowPixelsAreScaledIntoTheCanvas) {
  // The scale is min(1920 / 1080, 1080 / 1920) = 0.5625, which makes the canvas 607.5 window
  // pixels wide, starting at x 656.25. Window x 960 becomes (960 - 656.25) / 0.5625 = 540, the
  // middle of the button.
  canvas->setScreenSize({1920, 1080});  // landscape: the canvas is letterboxed in the middle
  counted("Centre");
  tap({960, 540});
  tap({100, 540});  // in the letterbox
  EXPECT_EQ(clicks, std::vector<std::string>{"Centre"});
}

TEST_F(EventSystemTest, DraggingPastTheThresholdGoesToTheDragHandlerAndCancelsTheClick) {
  auto& list = element("List", nullptr, {0, 0}, {600, 600});
  list.addComponent<Image>();
  auto& probe = list.addComponent<DragProbe>();
  // The cell has no drag handler, so a drag that starts on it is passed up to the probe on its
  // parent, while a plain click stays with the cell.
  auto& cell = counted("Cell", &list);
  int ups = 0;
  cell.onUp.addListener([&](const PointerEventData&) { ++ups; });

  drag(kCentre, kCentre + glm::vec2(5, 0));  // under the threshold: still a click
  EXPECT_EQ(clicks, std::vector<std::string>{"Cell"});
  EXPECT_TRUE(probe.log.empty());

  drag(kCentre, kCentre + glm::vec2(-120, 40));
  EXPECT_EQ(clicks.size(), 1u);
  // One release came from the click above and one from the drag. The cell gets its release but no
  // click.
  EXPECT_EQ(ups, 2);  // released when the drag took over
  // At least begin, one drag and end. The assert also guards front() and back(), which must not be
  // called on an empty vector.
  ASSERT_GE(probe.log.size(), 3u);
  EXPECT_EQ(probe.log.front(), "begin");
  EXPECT_EQ(probe.log.back(), "end");
  // The sum equals the full gesture, so the distance covered before the threshold was passed is
  // not lost.
  EXPECT_NEAR(probe.moved.x, -120.f, 1e-3f);
  EXPECT_NEAR(probe.moved.y, 40.f, 1e-3f);
  EXPECT_EQ(cell.currentState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, FingersAreIndependent) {
  counted("Left", nullptr, {-300, 0});
  counted("Right", nullptr, {300, 0});
  events->pointerDown(0, kCentre + glm::vec2(-300, 0));
  events->pointerDown(1, kCentre + glm::vec2(300, 0));
  // Finger 1 lifts first. All four events wait in one queue, and clicks follow the order of the
  // releases, not of the presses.
  events->pointerUp(1, kCentre + glm::vec2(300, 0));
  events->pointerUp(0, kCentre + glm::vec2(-300, 0));
  events->processPending();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(EventSystemTest, PointerOverUIIsKnownInTheFrameOfTheTouch) {
  counted("Button");
  struct Gameplay : engine::Component {
    std::vector<bool> seen;
    // Runs inside engine.step, and has to see a touch queued just before that step. This needs the
    // events to be processed before components update.
    void update() override { seen.push_back(isPointerOverUI(3)); }
  };
  auto& game = scene().createObject("Game").addComponent<Gameplay>();
  engine.step(1 / 60.f);
  events->pointerDown(3, kCentre);
  engine.step(1 / 60.f);
  events->pointerUp(3, kCentre);
  engine.step(1 / 60.f);  // the lifted finger is still known this frame
  engine.step(1 / 60.f);
  // Far from the button, which covers x 490 to 590, so this press is not over UI. It is never
  // released and adds no click.
  events->pointerDown(3, {20, 20});
  engine.step(1 / 60.f);
  // One entry per step: no finger yet, pressed, lifted, gone, pressed elsewhere.
  EXPECT_EQ(game.seen, (std::vector<bool>{false, true, true, false, false}));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, TouchesAreReadFromTheInput) {
  counted("Button");
  engine::input::Input input;
  events->setInput(&input);
  // Down and up are both pushed before the first frame. The touch must still give exactly one
  // click over the three frames.
  input.push(engine::input::InputEvent::touchDown(7, kCentre));
  input.push(engine::input::InputEvent::touchUp(7, kCentre));
  for (int i = 0; i < 3; ++i) {
    input.beginFrame();
    engine.step(1 / 60.f);
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(EventSystemTest, AListenerMayDestroyWhatWasClicked) {
  auto& b = counted("Close");
  // Added after the counting listener, so the click is recorded before the button goes. From the
  // tap on, b refers to a destroyed object, and the rest of the test reads only clicks and later.
  b.onClick.addListener([&] { engine.destroyImmediate(b.gameObject()); });
  int later = 0;
  b.onClick.addListener([&] { ++later; });
  tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(later, 1);  // listeners of a destroyed button still finish the click
  tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, PressedButtonsAreTinted) {
  auto& b = counted("Tint");
  auto* img = b.getComponent<Image>();
  events->pointerDown(0, kCentre);
  // State and tint change while the event is processed, without a frame step. A change in the
  // group, further down, is noticed only during an update.
  events->processPending();
  EXPECT_EQ(b.currentState(), SelectionState::Pressed);
  EXPECT_EQ(img->tint(), b.colors.pressedColor);
  events->pointerUp(0, kCentre);
  events->processPending();
  EXPECT_EQ(img->tint(), b.colors.normalColor);
  auto& group = b.gameObject().addComponent<CanvasGroup>();
  group.interactable = false;
  engine.step(1 / 60.f);  // the state follows the group on the next update
  EXPECT_EQ(b.currentState(), SelectionState::Disabled);
  EXPECT_EQ(img->tint(), b.colors.disabledColor);
}

TEST_F(EventSystemTest, TogglesFlipOnClick) {
  auto& g = element("Sound");
  g.addComponent<Image>();
  auto& check = element("Check", &g);
  auto& mark = check.addComponent<Image>();
  auto& t = g.addComponent<Toggle>();
  // The toggle starts on, so the first tap turns it off. That tap lands on the check mark, a
  // child, and reaches the toggle on its parent. With the mark disabled, the second tap hits the
  // parent's own image.
  t.graphic = mark.ref<Graphic>();
  std::vector<bool> values;
  t.onValueChanged.addListener([&](bool on) { values.push_back(on); });
  tap(kCentre);
  EXPECT_FALSE(t.isOn());
  EXPECT_FALSE(mark.enabled());
  tap(kCentre);
  // The second argument suppresses the notification, so this change does not show up in values.
  t.setIsOn(false, false);
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

}  // namespace
