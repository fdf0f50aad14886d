#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "FlowDriver.h"
#include "core/SaveGame.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GameMaster.h"
#include "flow/SceneManager.h"
#include "game/GameApp.h"

using flow_driver::Driver;
using flow_driver::find;
using flow_driver::homeScreenShown;
using Runner::Core::GameManager;

namespace {
constexpr const char* kIncomeBuy = "UI/Home Screen/Upgrades/Income Upgrade/Buy";

std::string textOf(const std::string& path) {
  auto* obj = find(path);
  auto* t = obj ? obj->getComponent<engine::ui::Text>() : nullptr;
  return t ? t->text : "(no label at " + path + ")";
}

bool levelLoaded(const std::string& name) {
  auto* e = engine::Engine::current();
  return e && e->scenes().sceneByName(name) && GameMaster::Instance() &&
         GameMaster::Instance()->gameObject().scene() == e->scenes().sceneByName(name);
}

// What a restart must find again.
struct Progress {
  int displayed = 0, real = 0, gold = 0, income = 0, attack = 0, keys = 0;
  static Progress now() {
    Progress p;
    auto* gm = GameManager::Instance();
    if (!gm) return p;
    p.displayed = gm->CurrentLevelFake->Value();
    p.real = gm->CurrentLevel->Value();
    Runner::Core::BaseItem gold;
    gold.ID = "dollar";
    p.gold = gm->Inventory->GetQuantityItem(gold);
    p.income = gm->CurrentIncomeLevel->Value();
    p.attack = gm->CurrentAttackLevel->Value();
    p.keys = gm->CurrentKey->Value();
    return p;
  }
  bool operator==(const Progress&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Progress& p) {
  return os << "displayed " << p.displayed << ", real " << p.real << ", gold " << p.gold
            << ", income " << p.income << ", attack " << p.attack << ", keys " << p.keys;
}

RunOptions headless(const std::filesystem::path& save, long long frames) {
  RunOptions o;  // the default start scene: the splash
  o.headless = true;
  o.saveDir = save.string();
  o.frames = frames;
  return o;
}
}  // namespace

// The game as a player starts it, twice on the same save: the splash, "Home" and the saved
// level behind the loading cover, the home screen; an upgrade bought there; a run lost in the
// pit and the level loaded again; a run steered past the pit to the boss, the boss beaten by
// taps and the level won by its finale (Level 1 kicks the boss's shell into the x3 wall) with a
// key picked up (the state machine's pick-up, as the track's key does), and the next level
// loaded. The second start finds the same level, gold,
// upgrades and keys.
TEST(StartupFlowTest, ThePlayerStartsPlaysLosesWinsAndFindsTheProgressAfterARestart) {
  const auto save = flow_driver::freshSaveDir("startup");
  Progress before;
  {
    GameApp app(headless(save, 4200));
    app.onEngineReady = [](engine::Engine&) {
      Runner::Core::SaveGame::SaveRecord(
          "Inventory",
          nlohmann::json::parse(R"({"slots": [{"itemID": "dollar", "quantity": 250}]})"));
    };
    Driver d;
    d.then(
        "home screen over Level 1",
        [] { return homeScreenShown() && levelLoaded("Level 1") && flow_driver::coverOpen(); },
        [](engine::input::Input&) {
          EXPECT_EQ(engine::Engine::get().scenes().sceneByName("Splash"), nullptr)
              << "the level replaced the splash";
          EXPECT_EQ(textOf("UI/Home Screen/Level Title"), "Level 1");
          EXPECT_EQ(textOf("UI/Owned Gold/Amount"), "250");
          EXPECT_EQ(textOf("UI/Home Screen/Upgrades/Income Upgrade/Buy/Price"), "100");
          EXPECT_TRUE(find(kIncomeBuy)->activeInHierarchy()) << "250 gold pays 100";
        });
    d.tapOn(kIncomeBuy);
    d.then(
        "upgrade bought", [] { return GameManager::Instance()->GetIncomeLevel() == 1; },
        [](engine::input::Input&) {
          EXPECT_EQ(textOf("UI/Owned Gold/Amount"), "150");
          EXPECT_EQ(textOf("UI/Home Screen/Upgrades/Income Upgrade/Value"), "15");
          EXPECT_TRUE(homeScreenShown()) << "a press on a button does not start the run";
        });
    d.tapOn("UI/Tap Area/Caption");
    d.then(
        "running", [] { return GameMaster::Instance()->IsIngameIn(INGAME_MODE::RUNNING); },
        [](engine::input::Input&) {
          EXPECT_FALSE(homeScreenShown());
          EXPECT_EQ(GameMaster::Instance()->currentFakeGold->Value(), 15) << "income level 1";
        });
    d.then("lost in the pit", [] {
      return GameMaster::Instance()->CurrentMenuMode() == MENU_MODE::ENDGAME_LOSING_TEMPO;
    });
    d.then("the next level's load", [] {
      auto* sm = GameManager::Instance()->GetSceneManager();
      return sm && sm->CurrentLoad();
    });
    d.then("home screen over Level 1 again",
           [] { return homeScreenShown() && levelLoaded("Level 1") && flow_driver::coverOpen(); });
    d.tapOn("UI/Tap Area/Caption");
    d.then(
        "running again", [] { return GameMaster::Instance()->IsIngameIn(INGAME_MODE::RUNNING); },
        [](engine::input::Input& in) {
          GameMaster::Instance()->OnPlayerCollectedKey();
          in.push(engine::input::InputEvent::touchDown(6, {270.f, 700.f}));
        });
    // Steer right, past the pit, and run on to the boss; taps beat it (below), and the finale
    // wins the level.
    for (int i = 1; i <= 8; ++i)
      d.then(
          "steer right " + std::to_string(i), [] { return true; },
          [i](engine::input::Input& in) {
            in.push(engine::input::InputEvent::touchMove(6, {270.f + 60.f * float(i), 700.f}));
          });
    d.then(
        "lift the finger", [] { return true; },
        [](engine::input::Input& in) {
          in.push(engine::input::InputEvent::touchUp(6, {750.f, 700.f}));
        });
    d.then("the fight",
           [] { return GameMaster::Instance()->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING); });
    int runGold = 0;  // the run's 15 and what it picked up on the way
    d.then(
        "won",
        [] { return GameMaster::Instance()->CurrentMenuMode() == MENU_MODE::ENDGAME_WINNING; },
        [&runGold](engine::input::Input&) {
          runGold = GameMaster::Instance()->currentFakeGold->Value();
          EXPECT_GT(runGold, 15) << "gold picked up on the way";
        });
    d.then(
        "home screen over Level 2", [] { return homeScreenShown() && levelLoaded("Level 2"); },
        [&runGold](engine::input::Input&) {
          EXPECT_EQ(textOf("UI/Home Screen/Level Title"), "Level 2");
          EXPECT_EQ(textOf("UI/Owned Gold/Amount"), std::to_string(150 + runGold))
              << "150 and the run's gold (x3)";
        });
    app.script = [&d](long long frame, engine::input::Input& in) {
      // Rapid taps while the fight lasts: each strikes the boss.
      auto* gm = GameMaster::Instance();
      if (gm && gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) {
        if (frame % 4 == 0) in.push(engine::input::InputEvent::touchDown(9, {270.f, 480.f}));
        if (frame % 4 == 1) in.push(engine::input::InputEvent::touchUp(9, {270.f, 480.f}));
      }
      d.step(frame, in);
    };
    ASSERT_EQ(app.run(), 0);
    ASSERT_TRUE(d.done()) << "stopped waiting for: " << d.waitingFor();
    before = Progress::now();
    EXPECT_EQ(before, (Progress{2, 2, 150 + runGold, 1, 0, 1}));
  }

  GameApp again(headless(save, 600));
  Driver d;
  Progress after;
  d.then(
      "home screen after the restart", [] { return homeScreenShown() && levelLoaded("Level 2"); },
      [&after](engine::input::Input&) { after = Progress::now(); });
  again.script = [&d](long long frame, engine::input::Input& in) { d.step(frame, in); };
  ASSERT_EQ(again.run(), 0);
  ASSERT_TRUE(d.done()) << "stopped waiting for: " << d.waitingFor();
  EXPECT_EQ(after, before);
}
