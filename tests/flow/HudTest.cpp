/*
 * Drives the in-run HUD, the home box buttons, the gold labels, the progress bar and the lane
 * detector through their event channels, then checks what is active, shown or recorded. The Hud
 * fixture wires a HudManager to channels it also keeps, so a test raises an event on the fixture
 * and reads the scene objects back. Tests that need more components build them in the same engine
 * or in a bare one. Frames are stepped by hand: checks without a step before them cover what an
 * event does at once, the others what happens over time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiContext.h"
#include "flow/ChangingLaneDetector.h"
#include "flow/GameMaster.h"
#include "flow/GameMasterLinks.h"
#include "flow/HomeBoxButton.h"
#include "flow/HudManager.h"
#include "flow/ItemQuantityText.h"
#include "flow/RunningProgressBar.h"
#include "flow/UIControllerIngame.h"
#include "flow_gamemaster/RecordingAnalytics.h"
#include "ui/framework/UIElement.h"

using Runner::Core::UI::HudManager;

namespace {
constexpr float kFrame = 1.f / 60.f;

// An object made inactive, filled in by `setUp`, then switched on (so enabling sees its fields).
template <class T>
T& made(engine::Engine& e, const char* name, const std::function<void(T&)>& setUp = {}) {
  auto& obj = e.scenes().activeScene()->createObject(name);
  obj.setActive(false);
  auto& c = obj.addComponent<T>();
  if (setUp) setUp(c);
  obj.setActive(true);
  return c;
}

// Keeps every channel the HUD is wired to, so a test can act as the sender of each event. The
// dialog channel has the fixture itself as listener, which turns dialogs into a list to inspect.
struct Hud {
  engine::Engine engine;
  std::shared_ptr<GameEvent> loadRequest = std::make_shared<GameEvent>(),
                             tap = std::make_shared<GameEvent>();
  std::shared_ptr<IntGameEvent> countDown = std::make_shared<IntGameEvent>();
  std::shared_ptr<BoolGameEvent> openChest = std::make_shared<BoolGameEvent>();
  std::shared_ptr<EndGameEventGameEvent> endGame = std::make_shared<EndGameEventGameEvent>();
  std::shared_ptr<DialogEventGameEvent> dialog = std::make_shared<DialogEventGameEvent>();
  std::shared_ptr<IntVariable> displayed = std::make_shared<IntVariable>();
  HudManager* hud = nullptr;
  engine::GameObject *owned = nullptr, *inRun = nullptr;
  engine::ui::Text* count = nullptr;
  std::vector<DialogEvent> dialogs;

  Hud() {
    engine::tween::TweenSystem::install(engine);
    // The displayed level ends up in analytics names, so 7 is what makes the play event
    // "Level_7_play".
    displayed->SetValue(7);
    // The listener captures this fixture's address, so a Hud has to stay where it was built.
    dialog->AddListener(this, [this](const DialogEvent& e) { dialogs.push_back(e); });
    auto& s = *engine.scenes().activeScene();
    owned = &s.createObject("Owned Gold");
    inRun = &s.createObject("In-run Gold");
    // Starts hidden, so that finding it active after a tap proves the tap showed it.
    inRun->setActive(false);
    count = &s.createObject("Count").addComponent<engine::ui::Text>();
    count->gameObject().setActive(false);
    hud = &made<HudManager>(engine, "HUD", [&](HudManager& h) {
      h.playerGoldContainer = owned->ref();
      // This field and goldUI point at the same object, so hiding through either one shows up on
      // inRun.
      h.playerGoldInGameContainer = inRun->ref();
      h.goldUI = inRun->ref();
      h.onLoadSceneEvent = loadRequest;
      h.onTapToPlayEvent = tap;
      h.onCountDownEvent = countDown;
      h.countText = count->ref<engine::ui::Text>();
      h.currentDisplayedLevel = displayed;
      h.openChestEvent = openChest;
      h.endGameEventGameEvent = endGame;
      h.dialogEvent = dialog;
    });
  }
};
}  // namespace

TEST(HudTest, OwnedGoldBetweenRunsAndTheRunsGoldDuringARun) {
  Hud h;
  // Has to be in place before the tap, which is when the play event is reported.
  RecordingAnalytics::Scope analytics;
  EXPECT_EQ(HudManager::Instance(), h.hud);
  h.tap->Raise();
  EXPECT_FALSE(h.owned->activeSelf());
  EXPECT_TRUE(h.inRun->activeSelf());
  EXPECT_EQ(analytics->count("Level_7_play"), 1);
  ASSERT_NE(analytics->last("Level_7_play"), nullptr);
  EXPECT_TRUE(analytics->last("Level_7_play")->params.empty());
  // The first field is the outcome: -1 for a lost level, 1 for a won one.
  h.endGame->Raise(EndGameEvent{-1, {}, false});
  EXPECT_TRUE(h.inRun->activeSelf()) << "a lost level keeps the run's gold";
  h.endGame->Raise(EndGameEvent{1, {}, false});
  EXPECT_FALSE(h.inRun->activeSelf()) << "a won level hides it";
  // The win has just hidden the run's gold, so another tap brings it back. Without it the chest
  // check would pass even if opening a chest hid nothing; the tap before the load request serves
  // the same end.
  h.tap->Raise();
  h.openChest->Raise(true);
  EXPECT_TRUE(h.owned->activeSelf());
  EXPECT_FALSE(h.inRun->activeSelf());
  h.tap->Raise();
  h.loadRequest->Raise();
  EXPECT_TRUE(h.owned->activeSelf());
  EXPECT_FALSE(h.inRun->activeSelf());
}

TEST(HudTest, TheReviveCountDownShowsEachNumberGrowingAndGoesAtZero) {
  Hud h;
  for (int v : {3, 2, 1}) {
    h.countDown->Raise(v);
    EXPECT_TRUE(h.count->gameObject().activeSelf());
    EXPECT_EQ(h.count->text, std::to_string(v));
    // No frame has run yet, so the raise itself sets the half size. From the second number on this
    // also shows that the growth restarts, since the one before ended at full size.
    EXPECT_FLOAT_EQ(h.count->transform().localScale().x, 0.5f) << "grows from half size";
    // Half of the growth. With the usual curve 1 - 2^(-10t), t = 0.5 gives about 0.97, so the
    // scale is 0.5 + 0.5 x 0.97 = 0.98; a linear growth would only be at 0.75 and miss the lower
    // bound.
    h.engine.run(0.25f);
    const float mid = h.count->transform().localScale().x;
    EXPECT_GT(mid, 0.9f) << "an exponential ease-out is nearly there halfway";
    EXPECT_LT(mid, 1.f);
    // Brings the total to 0.55 s, a little past the end, so that rounding to whole frames cannot
    // leave the growth short.
    h.engine.run(0.3f);
    EXPECT_FLOAT_EQ(h.count->transform().localScale().x, 1.f);
  }
  h.countDown->Raise(0);
  EXPECT_FALSE(h.count->gameObject().activeSelf());
}

TEST(HudTest, TheNoAdsButtonSaysComingSoon) {
  Hud h;
  h.hud->OnNoAdBtnClick();
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Coming soon!");
  EXPECT_EQ(h.dialogs[0].content, "Coming soon!");
  EXPECT_FALSE(h.dialogs[0].CloseButton);
  EXPECT_FLOAT_EQ(h.dialogs[0].time, 1.f);
}

TEST(HudTest, BoxButtonsSayComingSoonUntilTheirBoxIsThere) {
  Hud h;
  // The button and its HomeBoxButton sit on two objects of the same name; only the reference set
  // below joins them.
  auto& b = made<engine::ui::Button>(h.engine, "Lucky Wheel");
  auto& coming = made<HomeBoxButton>(h.engine, "Lucky Wheel", [&](HomeBoxButton& c) {
    c.button = b.ref<engine::ui::Button>();
    c.boxName = "Lucky wheel";
    c.dialogEvent = h.dialog;
  });
  EXPECT_TRUE(b.press());
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Lucky wheel");
  EXPECT_EQ(h.dialogs[0].content, "Coming soon!");
  EXPECT_GT(h.dialogs[0].time, 0.f) << "it closes by itself";

  // Once the box is in the game, the same button opens it and says nothing.
  auto& panel = made<OrbitEngine::UI::UIElement>(h.engine, "Lucky Wheel Box");
  // The helper leaves its object active, so the panel is hidden by hand to give the press
  // something to open.
  panel.gameObject().setActive(false);
  // Assigned after the component was enabled, so the box has to be looked at on each press; a
  // choice made once at enable would still say coming soon.
  coming.box = panel.ref<OrbitEngine::UI::UIElement>();
  EXPECT_TRUE(b.press());
  EXPECT_TRUE(panel.gameObject().activeSelf());
  // Still the one dialog from the first press.
  EXPECT_EQ(h.dialogs.size(), 1u);
}

namespace {
// A hero stand-in for the progress bar: it moves along z and may die.
struct RunningHero : engine::Component, IGameMasterPlayer {
  bool dead = false;
  // No test hands the hero to the bar or to the state machine. Being joined under the interface
  // while enabled is how it can be found.
  void onEnable() override { engine::joinPeers<IGameMasterPlayer>(*this); }
  void onDisable() override { engine::leavePeers<IGameMasterPlayer>(*this); }
  void OnEndgameTriggering() override {}
  void StartEndgameFighting() override {}
  void DoRevive() override {}
  void OnKeyCollected() override {}
  void OnCollectedMushroom(float, float) override {}
  bool IsDead() const override { return dead; }
};
}  // namespace

TEST(HudTest, TheRunsGoldCounterAndProgressBar) {
  Hud h;
  auto& e = h.engine;
  auto gold = std::make_shared<IntVariable>();
  gold->SetValue(12345);
  auto& label = made<engine::ui::Text>(e, "Gold Label");
  // The label is given to the HudManager while the gold variable goes to UIControllerIngame below,
  // so the text can only follow the gold if the two work together.
  h.hud->goldInGameText = label.ref<engine::ui::Text>();
  auto& fill = made<engine::ui::Image>(e, "Fill");
  auto& trigger = e.scenes().activeScene()->createObject("Endgame Trigger");
  // Only z matters for the progress: 110 is the full length that the hero's z is divided by.
  trigger.transform().setPosition({0, 1, 110});
  auto& hero = made<RunningHero>(e, "Hero");
  auto& master = made<GameMaster>(e, "Game Master",
                                  [&](GameMaster& gm) { gm.currentFakeLevel = h.displayed; });
  (void)master;
  auto& bar = made<RunningProgressBar>(e, "Progress Bar", [&](RunningProgressBar& b) {
    b.processImage = fill.ref<engine::ui::Image>();
    b.endgameTrigger = trigger.ref();
  });
  // The slide plays on the bar's own object, so the tap has to activate the bar before the slide
  // can be seen running.
  auto& slide = bar.gameObject().addComponent<engine::tween::TweenPlayer>();
  slide.duration = 0.4f;
  bar.gameObject().setActive(false);
  auto& ui = made<UIControllerIngame>(e, "In-run HUD", [&](UIControllerIngame& c) {
    c.runningProgressBar = bar.ref<RunningProgressBar>();
    c.fakeGoldVariable = gold;
    c.onLoadScene = h.loadRequest;
    c.onTapToPlay = h.tap;
  });
  // Gives the new components their start step before anything is checked.
  e.step(kFrame);
  EXPECT_EQ(UIControllerIngame::Instance(), &ui);
  EXPECT_EQ(label.text, "12.3k") << "the HUD's own label, in the quantity format";
  // No step follows, so the label is updated by the change of the variable and not by polling each
  // frame.
  gold->SetValue(40);
  EXPECT_EQ(label.text, "40");

  h.tap->Raise();
  EXPECT_TRUE(bar.gameObject().activeSelf());
  EXPECT_TRUE(slide.isPlayingForward()) << "slides in";
  // 55 of 110 gives a fill of 0.5.
  hero.transform().setPosition({0, 0, 55});
  e.step(kFrame);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f) << "the hero's z over the endgame trigger's";
  hero.dead = true;
  // 77 of 110 would give 0.7, so an unchanged 0.5 shows that a dead hero's position is ignored.
  hero.transform().setPosition({0, 0, 77});
  e.step(kFrame);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f) << "not while the hero is dead";
  ui.OnBrakingBeforeEndgame();
  EXPECT_TRUE(slide.isPlaying());
  EXPECT_FALSE(slide.isPlayingForward()) << "slides back out";

  // The bar is checked without stepping a frame: a load request hides it at once and does not wait
  // for the slide started above to end.
  h.loadRequest->Raise();
  EXPECT_EQ(gold->Value(), 0);
  EXPECT_EQ(label.text, "0");
  EXPECT_FALSE(bar.gameObject().activeSelf());
}

TEST(HudTest, ASidewaysDragIsATryToChangeLane) {
  engine::Engine e;
  auto& input = e.service<engine::input::Input>();
  // Nothing else in this test begins the input's frame, so the hook does it at the start of every
  // step.
  e.addHook(engine::FramePhase::BeginFrame, [&input] { input.beginFrame(); });
  // At a width of 540, the 4% threshold for a lane change is 21.6 px.
  engine::ui::UiContext::of(e).setScreenSize({540.f, 960.f});
  auto lane = std::make_shared<GameEvent>();
  int raised = 0;
  lane->AddListener(&raised, [&raised] { ++raised; });
  made<ChangingLaneDetector>(e, "Detector",
                             [&](ChangingLaneDetector& d) { d.onChangingLane = lane; });
  using engine::input::InputEvent;
  input.push(InputEvent::touchDown(1, {270, 700}));
  e.step(kFrame);
  input.push(InputEvent::touchMove(1, {280, 700}));  // 10 px: less than 4% of 540
  e.step(kFrame);
  EXPECT_EQ(raised, 0);
  // 30 px from the press passes 21.6, though it is only 20 px from the last move: the distance
  // adds up over frames.
  input.push(InputEvent::touchMove(1, {300, 700}));
  e.step(kFrame);
  EXPECT_EQ(raised, 1);
  input.push(InputEvent::touchMove(1, {310, 700}));
  e.step(kFrame);
  EXPECT_EQ(raised, 1) << "10 px on from where it raised";
  // 350 is 50 px from 300, where the last raise happened, so that point is the new origin while
  // the finger stays down.
  input.push(InputEvent::touchMove(1, {350, 700}));
  e.step(kFrame);
  EXPECT_EQ(raised, 2) << "the held finger steering on raises it again";
  // Release and the next press get a frame each, so the drag is seen to end before another begins.
  input.push(InputEvent::touchUp(1, {350, 700}));
  e.step(kFrame);
  input.push(InputEvent::touchDown(1, {270, 700}));
  e.step(kFrame);
  // 70 px to the left: the direction does not matter, only the size.
  input.push(InputEvent::touchMove(1, {200, 700}));
  e.step(kFrame);
  EXPECT_EQ(raised, 3) << "the next drag counts again";
}

TEST(HudTest, TheOwnedGoldLabelFollowsTheInventory) {
  engine::Engine e;
  auto inventory = std::make_shared<InventoryVariable>();
  Runner::Core::BaseItem gold;
  gold.ID = "dollar";
  // Stored before the counter exists, so the label must read the current quantity when enabled and
  // not wait for a change.
  inventory->SetQuantityItem(gold, 999);
  auto& label = made<engine::ui::Text>(e, "Amount");
  // The counter is given no item to watch; that it shows this quantity means "dollar" is the one
  // it looks up by itself.
  made<ItemQuantityText>(e, "Counter", [&](ItemQuantityText& c) {
    c.inventory = inventory;
    c.text = label.ref<engine::ui::Text>();
  });
  EXPECT_EQ(label.text, "999");
  // Quantities under a thousand are written out, while those past a million get one decimal and an
  // M. The label is read without a step, so it follows the inventory's own change.
  inventory->ChangeQuantityItem(gold, 1501000);
  EXPECT_EQ(label.text, "1.5M");
}
