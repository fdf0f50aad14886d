/*
 * Checks the home screen and what surrounds it: the strip of level nodes, the level title, the key
 * row, tap to play and the tutorial hint. The scenes are built by code under inactive roots,
 * wired, and then activated so that the components start with their references set. Control runs
 * through shared variables and events: a test sets a value or raises an event, and the screen, the
 * game state machine and the tutorial area react to it. Some reactions are immediate and others
 * need an engine step, which the tests make explicit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DatabaseItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/Image.h"
#include "flow/GameMaster.h"
#include "flow/HomeLevelProgressBar.h"
#include "flow/HomeScript.h"
#include "flow/RunningProgressBar.h"
#include "flow/TutorialArea.h"
#include "ui/framework/ImageSpritePicker.h"
#include "ui/framework/UIElement.h"

using Runner::Core::HomeScript;
using S = HOME_LEVEL_PROGRESS_NODE_STATUS;

namespace {
// One frame at 60 frames a second, the step used throughout.
constexpr float kFrame = 1.f / 60.f;

// The home screen's level strip made by code: five nodes with their three backgrounds and icon.
struct Strip {
  HomeLevelProgressBar* bar = nullptr;
  std::vector<HomeLevelProgressNode*> nodes;
  engine::ui::Image *terrain = nullptr, *next = nullptr;

  explicit Strip(engine::Scene& s) {
    auto& root = s.createObject("Strip");
    // Kept inactive until the nodes, images and icon names are set, so the strip does not start
    // half built.
    root.setActive(false);
    bar = &root.addComponent<HomeLevelProgressBar>();
    for (int i = 0; i < 5; ++i) {
      auto& n = s.createObject("Node " + std::to_string(i));
      n.transform().setParent(&root.transform(), false);
      // The node's levelIcon is not assigned here, so the node has to find its own icon. The names
      // are also what shows() looks up, so the two must stay in step.
      for (const char* part : {"Incoming", "Passed", "Current", "Icon"}) {
        auto& c = s.createObject(part);
        c.transform().setParent(&n.transform(), false);
        if (std::string(part) == "Icon") c.addComponent<engine::ui::Image>();
      }
      // Added before the node component, which is given no reference to it; the test later reads
      // it through the node's selfTweenPlayer.
      n.addComponent<engine::tween::TweenPlayer>().duration = 0.5f;
      nodes.push_back(&n.addComponent<HomeLevelProgressNode>());
      bar->homeLevelProgressNodes.push_back(nodes.back()->ref<HomeLevelProgressNode>());
    }
    terrain = &s.createObject("Terrain").addComponent<engine::ui::Image>();
    next = &s.createObject("Next").addComponent<engine::ui::Image>();
    bar->currentTerrain = terrain->ref<engine::ui::Image>();
    bar->nextTerrain = next->ref<engine::ui::Image>();
    bar->turtleShellIcon = "shell";
    bar->flagIcon = "flag";
    bar->treasureIcon = "treasure";
    bar->princessIcon = "princess";
    bar->map1Icon = "map1";
    bar->map2Icon = "map2";
    bar->map3Icon = "map3";
    bar->defaultIconColor = {0.5f, 0.5f, 0.5f, 1.f};
    bar->currentIconColor = {1.f, 1.f, 1.f, 1.f};
    root.setActive(true);
  }
  bool shows(int node, const char* part) const {
    // Reads the part's own switch, whatever the state of its parents.
    return nodes[size_t(node)]->transform().find(part)->gameObject().activeSelf();
  }
};
}  // namespace

TEST(HomeScreenTest, TheLevelStripForDisplayedLevels) {
  struct Row {
    int level;
    std::vector<S> nodes;
    const char *terrain, *next, *destination;
  };
  // The strip covers five levels a map, and the rows fit two sums. The current node is (level - 1)
  // % 5, so level 8 is node 2 and level 16 is node 0 again. The map is (level - 1) / 5, wrapping
  // after the third: 14 gives 2, map3, with map1 next. The destination icon depends on the node:
  // shell for nodes 0 and 1, then flag, treasure and princess.
  const std::vector<Row> rows = {
      {1,
       {S::CURRENT, S::INCOMING, S::INCOMING, S::INCOMING, S::INCOMING},
       "map1",
       "map2",
       "shell"},
      {7, {S::PASSED, S::CURRENT, S::INCOMING, S::INCOMING, S::INCOMING}, "map2", "map3", "shell"},
      {8, {S::PASSED, S::PASSED, S::CURRENT, S::INCOMING, S::INCOMING}, "map2", "map3", "flag"},
      {14, {S::PASSED, S::PASSED, S::PASSED, S::CURRENT, S::INCOMING}, "map3", "map1", "treasure"},
      {15, {S::PASSED, S::PASSED, S::PASSED, S::PASSED, S::CURRENT}, "map3", "map1", "princess"},
      {16,
       {S::CURRENT, S::INCOMING, S::INCOMING, S::INCOMING, S::INCOMING},
       "map1",
       "map2",
       "shell"},
  };
  engine::Engine e;
  engine::tween::TweenSystem::install(e);
  Strip strip(*e.scenes().activeScene());
  // One strip serves all the rows, so each update must also undo the one before. From 15 to 16,
  // four passed nodes have to become incoming again.
  for (const Row& r : rows) {
    SCOPED_TRACE("displayed level " + std::to_string(r.level));
    strip.bar->UpdateProgress(r.level);
    for (int i = 0; i < 5; ++i) {
      const S status = r.nodes[size_t(i)];
      EXPECT_EQ(strip.nodes[size_t(i)]->Status(), status) << "node " << i;
      // Only the background of its status shows; the current icon is lit; only it pulses.
      EXPECT_EQ(strip.shows(i, "Incoming"), status == S::INCOMING);
      EXPECT_EQ(strip.shows(i, "Passed"), status == S::PASSED);
      EXPECT_EQ(strip.shows(i, "Current"), status == S::CURRENT);
      // The red channel is enough to tell the two icon colours apart: 0.5 by default, 1 for the
      // current node.
      EXPECT_EQ(strip.nodes[size_t(i)]->levelIcon->colour.r, status == S::CURRENT ? 1.f : 0.5f);
      EXPECT_EQ(strip.nodes[size_t(i)]->selfTweenPlayer->isPlaying(), status == S::CURRENT);
    }
    EXPECT_EQ(strip.terrain->sprite, r.terrain);
    EXPECT_EQ(strip.next->sprite, r.next);
    EXPECT_EQ(strip.bar->DestinationIcon(r.level), r.destination);
  }
}

namespace {
std::shared_ptr<Runner::Core::BaseItem> item(const char* id) {
  auto i = std::make_shared<Runner::Core::BaseItem>();
  i->ID = id;
  return i;
}

// The persistent home screen with a level's state machine beside it.
struct Home {
  engine::Engine engine;
  std::shared_ptr<OrbitEngine::Core::DatabaseItem> db =
      std::make_shared<OrbitEngine::Core::DatabaseItem>();
  std::shared_ptr<GameEvent> tap = std::make_shared<GameEvent>(),
                             sceneLoaded = std::make_shared<GameEvent>();
  std::shared_ptr<IntVariable> level = std::make_shared<IntVariable>(),
                               fakeKey = std::make_shared<IntVariable>(),
                               realKey = std::make_shared<IntVariable>();
  std::shared_ptr<BoolVariable> tutorial = std::make_shared<BoolVariable>();
  std::shared_ptr<InventoryVariable> inventory = std::make_shared<InventoryVariable>();
  HomeScript* home = nullptr;
  GameMaster* gm = nullptr;
  engine::GameObject *container = nullptr, *tapArea = nullptr, *wheel = nullptr, *keyRow = nullptr,
                     *hint = nullptr;
  std::vector<engine::ui::Image*> keyImages;

  // The level and the owned keys are set before the screen is activated, so it must show them from
  // its start and not only when they change.
  explicit Home(int displayed, int ownedKeys = 0) {
    engine::tween::TweenSystem::install(engine);
    db->items = {item("dollar"), item("key")};
    db->onAfterDeserialize();
    // Item 1 is the key, by its place in the list above. The same count goes to realKey below, so
    // the two sources agree.
    inventory->SetQuantityItem(*db->items[1], ownedKeys);
    level->SetValue(displayed);
    realKey->SetValue(ownedKeys);
    auto& s = *engine.scenes().activeScene();
    auto& ui = s.createObject("UI");
    ui.setActive(false);
    home = &ui.addComponent<HomeScript>();
    auto child = [&](const char* name) -> engine::GameObject& {
      auto& c = s.createObject(name);
      c.transform().setParent(&ui.transform(), false);
      return c;
    };
    container = &child("Home Screen");
    tapArea = &child("Tap Area");
    // Starts switched off, so a test that finds it on knows that the screen did it.
    tapArea->setActive(false);
    wheel = &child("Lucky Wheel");
    keyRow = &child("Keys");
    home->keyGroup =
        keyRow->addComponent<OrbitEngine::UI::UIElement>().ref<OrbitEngine::UI::UIElement>();
    for (int i = 0; i < 3; ++i) {
      auto& k = s.createObject("Key");
      k.transform().setParent(&keyRow->transform(), false);
      keyImages.push_back(&k.addComponent<engine::ui::Image>());
      auto& picker = k.addComponent<OrbitEngine::UI::ImageSpritePicker>();
      // Frame 0 is an empty slot and frame 1 a filled one; filledKeys() counts the images that
      // show the second.
      picker.frames = {"empty", "full"};
      home->keys.push_back(picker.ref<OrbitEngine::UI::ImageSpritePicker>());
    }
    hint = &child("Tutorial Hint");
    hint->setActive(false);
    home->tutorialPanel =
        hint->addComponent<OrbitEngine::UI::UIElement>().ref<OrbitEngine::UI::UIElement>();
    home->levelText = child("Level Title").addComponent<engine::ui::Text>().ref<engine::ui::Text>();
    home->container = container->ref();
    home->checkingTapToPlayBtn = tapArea->ref();
    home->buttonsDisableInLevel1 = {wheel->ref()};
    home->CurentLevel = level;
    home->inventory = inventory;
    home->currentFakeKey = fakeKey;
    home->currentRealKey = realKey;
    home->_tapToPlayEvent = tap;
    home->onSceneLoaded = sceneLoaded;
    home->tutorialVariable = tutorial;
    ui.setActive(true);

    auto& master = s.createObject("Game Master");
    // The state machine shares the key and level variables with the home screen, and like it is
    // wired before it is activated.
    master.setActive(false);
    gm = &master.addComponent<GameMaster>();
    gm->currentFakeKey = fakeKey;
    gm->currentFakeLevel = level;
    master.setActive(true);
    // One frame lets the components finish starting before a test looks at them.
    engine.step(kFrame);
  }
  int filledKeys() const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto* k : keyImages) n += k->sprite == "full";
    return n;
  }
};
}  // namespace

TEST(HomeScreenTest, ShowsTheLevelAndHidesTheLevelOneButtonsOnLevelOne) {
  for (int level : {1, 2, 9}) {
    Home h(level);
    EXPECT_EQ(HomeScript::Instance(), h.home);
    EXPECT_EQ(h.home->levelText->text, "Level " + std::to_string(level));
    EXPECT_EQ(h.wheel->activeSelf(), level > 1) << level;
    // No engine step follows: the title and the wheel must change as soon as the variable does.
    // From level 1 this also brings the wheel back.
    h.level->SetValue(level + 1);  // a win moves the displayed level on
    EXPECT_EQ(h.home->levelText->text, "Level " + std::to_string(level + 1));
    EXPECT_TRUE(h.wheel->activeSelf());
  }
}

TEST(HomeScreenTest, ComesWithEachLevelAndGoesAtTapToPlay) {
  Home h(3);
  EXPECT_FALSE(h.tapArea->activeSelf()) << "no tap before a level has started";
  h.sceneLoaded->Raise();
  EXPECT_TRUE(h.container->activeSelf());
  EXPECT_TRUE(h.tapArea->activeSelf());
  h.tap->Raise();
  EXPECT_FALSE(h.container->activeSelf());
  EXPECT_FALSE(h.tapArea->activeSelf());
  h.sceneLoaded->Raise();
  EXPECT_TRUE(h.container->activeSelf());
}

TEST(HomeScreenTest, KeysOwnedAndPickedUpShowAtMostThree) {
  struct Row {
    int owned, picked, filledInRun;
  };
  // The last two rows go over the three slots: 4 + 1 and 2 + 3 both make 5 and show as 3. The
  // first two stay below: 0 + 1 = 1 and 1 + 1 = 2.
  for (Row r : {Row{0, 1, 1}, Row{1, 1, 2}, Row{4, 1, 3}, Row{2, 3, 3}}) {
    SCOPED_TRACE(std::to_string(r.owned) + " owned, " + std::to_string(r.picked) + " picked up");
    Home h(2, r.owned);
    EXPECT_EQ(h.filledKeys(), std::min(r.owned, 3)) << "owned keys at the home screen";
    h.fakeKey->SetValue(r.picked);  // before the run: the home screen keeps the owned keys
    EXPECT_EQ(h.filledKeys(), std::min(r.owned, 3));
    h.gm->SetCurrentGameState(GAME_STATE::INGAME);
    // The same count is set again, now with the game in its run, where picked-up keys are added to
    // the owned ones.
    h.fakeKey->SetValue(r.picked);
    EXPECT_EQ(h.filledKeys(), r.filledInRun);
    EXPECT_TRUE(h.keyRow->activeSelf());
  }
}

TEST(HomeScreenTest, ATutorialAreaSlowsTheGameForItsRealDurationAndTheHintWaitsForASteer) {
  Home h(1);
  h.gm->SetCurrentGameState(GAME_STATE::INGAME);  // running, as when the hero reaches it
  h.gm->SetCurrentIngameMode(INGAME_MODE::RUNNING);
  auto lane = std::make_shared<GameEvent>();
  auto& obj = h.engine.scenes().activeScene()->createObject("Tutorial Area");
  // Switched off while it is wired, so that it starts with its variable and its event in place.
  obj.setActive(false);
  auto& area = obj.addComponent<TutorialArea>();
  area.timeScale = 0.2f;
  // Counted in slowed time: one second at a scale of 0.2 lasts 1 / 0.2 = 5 real seconds.
  area.affectDuration = 1.f;
  area.showingTutUI = h.tutorial;
  area.onTryingToChangeLaneGameEvent = lane;
  obj.setActive(true);
  h.engine.step(kFrame);
  EXPECT_FLOAT_EQ(area.UnscaledDuration(), 5.f);

  area.StartTutorial();
  EXPECT_TRUE(area.isWorking);
  EXPECT_TRUE(h.hint->activeSelf()) << "the home screen opens the hint";
  auto& time = h.engine.time();
  // Adds up the frame time passed to step(), which is real time; the slowed game clock would move
  // only a fifth as far.
  float real = 0.f;
  while (real < 4.9f) {
    h.engine.step(kFrame);
    real += kFrame;
  }
  EXPECT_FLOAT_EQ(time.timeScale(), 0.2f) << "still slow after 4.9 s of real time";
  // The two checks lie 0.1 s, or six frames, on either side of the 5 s mark, which leaves room for
  // rounding and for the frame in which the slow motion starts or ends.
  while (real < 5.1f) {
    h.engine.step(kFrame);
    real += kFrame;
  }
  EXPECT_FLOAT_EQ(time.timeScale(), 1.f) << "normal again after 5 s";
  EXPECT_TRUE(h.hint->activeSelf()) << "the hint stays until the player steers";
  EXPECT_TRUE(h.tutorial->Value());

  // Steering takes effect within the call, with no step before the checks.
  lane->Raise();
  EXPECT_FALSE(h.tutorial->Value());
  EXPECT_FALSE(h.hint->activeSelf());
  EXPECT_FALSE(obj.activeSelf()) << "the area switches itself off";
}

TEST(HomeScreenTest, SteeringDuringTheSlowMotionEndsItAtOnce) {
  Home h(1);
  h.gm->SetCurrentGameState(GAME_STATE::INGAME);
  h.gm->SetCurrentIngameMode(INGAME_MODE::RUNNING);
  auto lane = std::make_shared<GameEvent>();
  auto& obj = h.engine.scenes().activeScene()->createObject("Tutorial Area");
  obj.setActive(false);
  auto& area = obj.addComponent<TutorialArea>();
  // The time scale and duration are left at their defaults; the 0.2 expected below is the default
  // scale.
  area.showingTutUI = h.tutorial;
  area.onTryingToChangeLaneGameEvent = lane;
  obj.setActive(true);
  h.engine.step(kFrame);
  area.StartTutorial();
  h.engine.run(1.f);
  EXPECT_FLOAT_EQ(h.engine.time().timeScale(), 0.2f);
  lane->Raise();
  // Steering restores normal speed itself, without waiting for the rest of the duration.
  EXPECT_FLOAT_EQ(h.engine.time().timeScale(), 1.f);
  EXPECT_FALSE(h.hint->activeSelf());
  lane->Raise();  // once only
  EXPECT_FALSE(area.isWorking);
}

// A player who never steers again still loses the hint once the run is over: the boss area.
TEST(HomeScreenTest, TheHintGoesWhenTheRunReachesTheEndgame) {
  Home h(1);
  h.gm->SetCurrentGameState(GAME_STATE::INGAME);
  h.gm->SetCurrentIngameMode(INGAME_MODE::RUNNING);
  auto& obj = h.engine.scenes().activeScene()->createObject("Tutorial Area");
  // No lane event is wired, so steering cannot end this tutorial and only the change of mode is
  // left to do it. The area is active from the start here, so its variable is set before the first
  // step.
  auto& area = obj.addComponent<TutorialArea>();
  area.showingTutUI = h.tutorial;
  h.engine.step(kFrame);
  area.StartTutorial();
  h.engine.run(8.f);
  EXPECT_TRUE(h.hint->activeSelf()) << "still running: the hint waits";
  h.gm->SetCurrentIngameMode(INGAME_MODE::ENDGAME_BATTLE_CRY);
  // The new mode is given one frame to take effect, unlike steering, which acts as soon as its
  // event is raised.
  h.engine.step(kFrame);
  EXPECT_FALSE(h.hint->activeSelf());
  EXPECT_FALSE(area.isWorking);
  EXPECT_FLOAT_EQ(h.engine.time().timeScale(), 1.f);
}
