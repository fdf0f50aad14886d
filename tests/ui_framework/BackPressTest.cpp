/*
 * Checks which screen takes a back press: the candidates are asked from the highest index down,
 * and the first one that blocks ends the press. Panels take part when RegisterOnBack is set, other
 * components by implementing IBackBehaviour. The first three tests dispatch the press directly;
 * the last sends keys through the dispatcher component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "ui/framework/BackPressDispatcher.h"
#include "ui/framework/IBackBehaviour.h"

using namespace OrbitEngine::UI;

namespace {

struct BackTest : uiframework::FrameworkFixture {
  UIElement& open(const std::string& name, int index, bool registered) {
    auto& p = panel(name);
    p.indexLayer = index;
    p.RegisterOnBack = registered;
    p.show();
    return p;
  }
};

TEST_F(BackTest, ClosesTheTopMostBlockingPanelPerPress) {
  auto& shop = open("Shop", 1, true);
  auto& wheel = open("Wheel", 2, true);
  auto& hud = open("Hud", 5, false);   // on top but not closed by back
  auto& settings = panel("Settings");  // closed: not a candidate
  settings.indexLayer = 9;
  settings.RegisterOnBack = true;

  // The result tells whether a blocking screen took the press, so a caller can act on one that
  // nobody wanted.
  EXPECT_TRUE(dispatchBackPress(engine));
  EXPECT_FALSE(wheel.gameObject().activeSelf());
  EXPECT_TRUE(shop.gameObject().activeSelf());
  EXPECT_TRUE(dispatchBackPress(engine));
  EXPECT_FALSE(shop.gameObject().activeSelf());
  EXPECT_FALSE(dispatchBackPress(engine));  // nothing left that blocks
  EXPECT_TRUE(hud.gameObject().activeSelf());
}

TEST_F(BackTest, OnEqualIndicesThePanelDrawnOnTopGoesFirst) {
  auto& below = open("Below", 0, true);
  auto& above = open("Above", 0, true);
  dispatchBackPress(engine);
  EXPECT_FALSE(above.gameObject().activeSelf());
  EXPECT_TRUE(below.gameObject().activeSelf());
}

// Some other screen handling back presses itself.
struct Popup : engine::Component, IBackBehaviour {
  // Must be set before a press reaches the popup, since OnBack writes through it.
  std::vector<std::string>* log = nullptr;
  bool blocks = true;
  void OnBack() override { log->push_back(name()); }
  int GetIndex() override { return 0; }
  bool BlockHere() override { return blocks; }
};

TEST_F(BackTest, NonBlockingBehavioursHearThePressOnTheWayDown) {
  std::vector<std::string> log;
  auto& a = object("Daily").addComponent<Popup>();
  a.log = &log;
  auto& b = object("Toast").addComponent<Popup>();
  b.log = &log;
  b.blocks = false;
  auto& c = object("Disabled").addComponent<Popup>();
  c.log = &log;
  c.setEnabled(false);
  // With index 0 for all three the later object goes first. Toast hears the press and lets it
  // pass, then Daily blocks it. The disabled popup would have been first but is skipped.
  EXPECT_TRUE(dispatchBackPress(engine));
  EXPECT_EQ(log, (std::vector<std::string>{"Toast", "Daily"}));
}

TEST_F(BackTest, EscapeAndTheBackKeyFromTheInputCloseThePanel) {
  engine::input::Input input;
  auto& dispatcher = object("Back").addComponent<BackPressDispatcher>();
  dispatcher.setInput(&input);
  for (auto key : {engine::input::Key::Escape, engine::input::Key::Back}) {
    auto& p = open(key == engine::input::Key::Escape ? "Esc" : "Phone", 1, true);
    frames(1);
    input.push(engine::input::InputEvent::keyDown(key));
    // beginFrame takes in the queued key, so it must come before the engine frame in which the
    // dispatcher looks for it.
    input.beginFrame();
    frames(1);
    EXPECT_FALSE(p.gameObject().activeSelf());
    input.push(engine::input::InputEvent::keyUp(key));
    input.beginFrame();
    input.beginFrame();
  }
  // A press fed by the app.
  auto& p = open("Fed", 1, true);
  EXPECT_TRUE(dispatcher.backPressed());
  EXPECT_FALSE(p.gameObject().activeSelf());
}

}  // namespace
