/*
 * Walks the level state machine from the menu through the run, the endgame fight and the result,
 * and checks the states, gold, level counters, save and analytics it leaves behind. A Level builds
 * one complete scene in which fake hero, director and canvas record what is asked of them, while
 * shared channels and variables serve as both input and output. Tests raise a channel or call a
 * handler, then read the counters. Each Level makes its own engine current, so a test gets a new
 * run by building another one, and only a save passed in carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveDatabase.h"
#include "flow/GameManager.h"
#include "flow/GameMaster.h"
#include "flow/GameMasterLinks.h"
#include "flow/HudManager.h"
#include "flow_gamemaster/RecordingAnalytics.h"

using Runner::Core::BaseItem;

namespace {

// Stands in for the hero: counts what the state machine asks of it.
struct FakePlayer : engine::Component, IGameMasterPlayer {
  int endgameStarts = 0, fights = 0, revives = 0, keys = 0, mushrooms = 0;
  float mushroomDuration = 0.f, mushroomRatio = 0.f;
  // Joined only while enabled, so disabling the component is enough to take this hero away from
  // the state machine.
  void onEnable() override { engine::joinPeers<IGameMasterPlayer>(*this); }
  void onDisable() override { engine::leavePeers<IGameMasterPlayer>(*this); }
  void OnEndgameTriggering() override { ++endgameStarts; }
  void StartEndgameFighting() override { ++fights; }
  void DoRevive() override { ++revives; }
  void OnKeyCollected() override { ++keys; }
  void OnCollectedMushroom(float d, float r) override {
    ++mushrooms;
    mushroomDuration = d;
    mushroomRatio = r;
  }
};

struct FakeDirector : engine::Component, IEndgameScenarioSource {
  // A boss fight unless a test says otherwise, so the treasure flag is false by default.
  ENDGAME_SCENARIO scenario = ENDGAME_SCENARIO::BOSS_SHELL;
  void onEnable() override { engine::joinPeers<IEndgameScenarioSource>(*this); }
  void onDisable() override { engine::leavePeers<IEndgameScenarioSource>(*this); }
  ENDGAME_SCENARIO CurrentEndgameScenario() const override { return scenario; }
};

// Does not join any peers: the HUD reaches it through the reference set in Level.
struct FakeCanvas : engine::Component, IEndgameFightingCanvas {
  int shows = 0, closes = 0;
  bool lastTreasure = false;
  void Show(bool t) override {
    ++shows;
    lastTreasure = t;
  }
  void Close() override { ++closes; }
};

// Makes a new object on every call. Gold stored under one "dollar" is found by the machine through
// another, so items are matched by ID and not by address.
std::shared_ptr<BaseItem> item(const char* id) {
  auto i = std::make_shared<BaseItem>();
  i->ID = id;
  return i;
}

// One level scene: the state machine with its assets, a stand-in hero and endgame director,
// the HUD and the sound manager.
struct Level {
  // Declared before the engine and so destroyed after it: nothing in the scene can outlive the
  // database it writes to.
  std::shared_ptr<engine::SaveDatabase> db;
  engine::Engine engine;
  engine::Engine::Scope scope{engine};  // a second level in one test runs its own engine
  RecordingAnalytics::Scope analytics;  // what this level's game reports
  GameMaster* gm = nullptr;
  FakePlayer* player = nullptr;
  FakeDirector* director = nullptr;
  FakeCanvas* canvas = nullptr;
  Runner::Core::UI::HudManager* hud = nullptr;
  SoundManager* sound = nullptr;
  engine::GameObject* cover = nullptr;
  engine::GameObject* goldUI = nullptr;
  std::shared_ptr<Runner::Core::GameConfig> config = std::make_shared<Runner::Core::GameConfig>();
  std::shared_ptr<GameEvent> sceneLoaded = std::make_shared<GameEvent>(),
                             tap = std::make_shared<GameEvent>(),
                             revived = std::make_shared<GameEvent>(),
                             endgame = std::make_shared<GameEvent>();
  std::shared_ptr<RevieEventGameEvent> reviving = std::make_shared<RevieEventGameEvent>();
  std::shared_ptr<EndGameEventGameEvent> endgameUI = std::make_shared<EndGameEventGameEvent>();
  std::shared_ptr<BoolVariable> retrying = std::make_shared<BoolVariable>(),
                                keyCollected = std::make_shared<BoolVariable>();
  std::shared_ptr<IntVariable> realLevel = std::make_shared<IntVariable>(),
                               fakeLevel = std::make_shared<IntVariable>(),
                               fakeGold = std::make_shared<IntVariable>(),
                               fakeKey = std::make_shared<IntVariable>();
  std::shared_ptr<InventoryVariable> inventory = std::make_shared<InventoryVariable>();
  std::vector<EndGameEvent> uiEvents;
  // Counted by listeners, so a test can tell an event raised once from one raised twice.
  int sceneLoadedCount = 0, revivedCount = 0;

  explicit Level(std::shared_ptr<engine::SaveDatabase> save = engine::SaveDatabase::openInMemory(),
                 int real = 1, int fake = 1)
      : db(std::move(save)) {
    // Opened ahead of the state machine, so the save is in place whenever the machine first reads
    // it.
    Runner::Core::SaveGame::Open(db);
    // The position in the list is the income level: a run begins with 0 gold at level 0 and with
    // 20 at level 1.
    config->incomeConfig->list = {{0, 0}, {20, 0}};
    config->incomeConfig->falloutIncome = Runner::Core::UpgradeIncomeElementConfig{50, 0};
    // No asset is read here, so the hook that follows reading one is called by hand.
    config->onAfterDeserialize();
    realLevel->SetValue(real);
    fakeLevel->SetValue(fake);
    endgameUI->AddListener(this, [this](const EndGameEvent& e) { uiEvents.push_back(e); });
    // Listening has to begin before the state machine is switched on and stepped, since it
    // announces the scene in that first step.
    sceneLoaded->AddListener(this, [this] { ++sceneLoadedCount; });
    revived->AddListener(this, [this] { ++revivedCount; });

    auto& scene = *engine.scenes().activeScene();
    auto& soundObj = scene.createObject("Sound");
    soundObj.setActive(false);
    sound = &soundObj.addComponent<SoundManager>();
    for (const char* name : {"background_music_1", "win", "lose"})
      sound->sounds.push_back({name, name, 1.f, name[0] == 'b'});
    soundObj.setActive(true);
    // Music has to be playing, or the checks that a win or a loss pauses it would mean nothing.
    sound->PlaySoundMusic("background_music_1");
    auto& hudObj = scene.createObject("Hud");
    hud = &hudObj.addComponent<Runner::Core::UI::HudManager>();
    canvas = &scene.createObject("Canvas").addComponent<FakeCanvas>();
    goldUI = &scene.createObject("Gold UI");
    hud->goldUI = goldUI->ref();
    hud->endgameFightingCanvas = canvas->ref();
    player = &scene.createObject("Hero").addComponent<FakePlayer>();
    director = &scene.createObject("Endgame").addComponent<FakeDirector>();
    cover = &scene.createObject("Cover");

    auto& obj = scene.createObject("Game Master");
    // Kept off until all fields are set, because enabling is when it adds itself to the channels.
    obj.setActive(false);
    gm = &obj.addComponent<GameMaster>();
    // Levels follow each other in order up to 10. After that they are drawn from 6 to 24, both
    // ends included.
    gm->maxLevel = 10;
    gm->randomMinLevel = 6;
    gm->randomMaxLevel = 24;
    gm->onSceneLoaded = sceneLoaded;
    gm->tapToPlayEvent = tap;
    gm->onPlayerReviving = reviving;
    gm->onPlayerRevived = revived;
    gm->endgameUIEvent = endgameUI;
    gm->onEndgameTriggered = endgame;
    gm->isRetrying = retrying;
    gm->isKeyCollected = keyCollected;
    gm->goldRewardType = item("dollar");
    gm->keyRewardType = item("key");
    gm->currentRealLevel = realLevel;
    gm->currentFakeLevel = fakeLevel;
    gm->currentFakeGold = fakeGold;
    gm->currentFakeKey = fakeKey;
    gm->inventoryVariable = inventory;
    gm->quadCheGame = cover->ref();
    obj.setActive(true);
    // Runs the start step, so every test begins with the machine in the menu and the scene already
    // announced.
    engine.step(0.02f);
  }

  // The income level the GameManager reports.
  void setIncomeLevel(int level) {
    // Has to be called before the tap, which is when the income level is turned into the run's
    // starting gold.
    auto& obj = engine.scenes().activeScene()->createObject("Managers");
    obj.setActive(false);
    auto& m = obj.addComponent<Runner::Core::GameManager>();
    m.CurrentIncomeLevel = std::make_shared<IntVariable>();
    obj.setActive(true);
    m.CurrentIncomeLevel->SetValue(level);
  }
  // Checks all three values together because a mode keeps its last value when it is not in use:
  // after a lost fight the machine is in the menu while the in-game mode still says fighting.
  void state(GAME_STATE s, MENU_MODE m, INGAME_MODE i) const {
    EXPECT_EQ(gm->CurrentGameState(), s);
    EXPECT_EQ(gm->CurrentMenuMode(), m);
    EXPECT_EQ(gm->CurrentIngameMode(), i);
  }
};

using G = GAME_STATE;
using M = MENU_MODE;
using I = INGAME_MODE;

TEST(GameMasterTest, StartsInMenuPreIngameAndAnnouncesTheScene) {
  Level l;
  l.state(G::MENU, M::PRE_INGAME, I::RUNNING);
  EXPECT_EQ(l.sceneLoadedCount, 1);
  // The order is relied on by index throughout these tests: gold first, keys second.
  ASSERT_EQ(l.gm->IngameRewards().size(), 2u);
  EXPECT_EQ(l.gm->IngameRewards()[0].item->ID, "dollar");
  EXPECT_EQ(l.gm->IngameRewards()[1].item->ID, "key");
  EXPECT_EQ(l.fakeKey->Value(), 0);
  EXPECT_EQ(GameMaster::Instance(), l.gm);
}

// Each row drives the machine along a path and checks where it ends and what it did on the way.
TEST(GameMasterTest, TransitionsTable) {
  using Step = std::function<void(Level&)>;
  // The tap, the endgame and the revive request arrive over channels, which also tests that the
  // machine listens to them; the other steps call its handlers directly.
  const Step tap = [](Level& l) { l.tap->Raise(); };
  const Step endgame = [](Level& l) { l.endgame->Raise(); };
  const Step fight = [](Level& l) { l.gm->OnEndgameFightingTriggering(); };
  const Step win = [](Level& l) { l.gm->OnEndgameWinning(); };
  const Step lose = [](Level& l) { l.gm->OnEndgameLosing(); };
  const Step won = [](Level& l) { l.gm->OnEndGameWinningCallBack(1.f); };
  const Step diedWithChance = [](Level& l) { l.gm->OnPlayerDied(true); };
  const Step diedForGood = [](Level& l) { l.gm->OnPlayerDied(false); };
  const Step dying = [](Level& l) { l.gm->OnPlayerDying(); };
  const Step reviving = [](Level& l) { l.reviving->Raise(RevieEvent{}); };
  const Step revived = [](Level& l) { l.gm->OnPlayerRevived(); };
  const Step musicMuted = [](Level& l) {
    l.sound->MuteBackgourndMusic();
  };  // as the hero's death does
  struct Row {
    const char* name;
    std::vector<Step> steps;
    G state;
    M menu;
    I ingame;
    // May be null for rows where the final state says it all.
    std::function<void(Level&)> check;
  };
  const std::vector<Row> rows = {
      {"tap to play",
       {tap},
       G::INGAME,
       M::PRE_INGAME,
       I::RUNNING,
       [](Level& l) { EXPECT_FALSE(l.cover->activeSelf()); }},
      {"endgame triggered",
       {tap, endgame},
       G::INGAME,
       M::PRE_INGAME,
       I::ENDGAME_BATTLE_CRY,
       [](Level& l) { EXPECT_EQ(l.player->endgameStarts, 1); }},
      {"fight starts",
       {tap, endgame, fight},
       G::INGAME,
       M::PRE_INGAME,
       I::ENDGAME_FIGHTING,
       [](Level& l) {
         // The hero and the canvas are each told once, and the gold counter is hidden for as long
         // as the fight lasts.
         EXPECT_EQ(l.player->fights, 1);
         EXPECT_EQ(l.canvas->shows, 1);
         EXPECT_FALSE(l.canvas->lastTreasure);
         EXPECT_FALSE(l.goldUI->activeSelf());
       }},
      {"fight won",
       {tap, endgame, fight, win},
       G::INGAME,
       M::PRE_INGAME,
       I::ENDGAME_AFTER_FIGHTING,
       [](Level& l) {
         // Winning the fight is not yet winning the level: the music stops and the canvas closes,
         // but the machine stays in the game until the winning callback.
         EXPECT_TRUE(l.sound->IsMusicPaused());
         EXPECT_EQ(l.canvas->closes, 1);
         EXPECT_TRUE(l.goldUI->activeSelf());
         EXPECT_FALSE(l.retrying->Value());
       }},
      {"fight lost",
       {tap, endgame, fight, lose},
       G::MENU,
       M::ENDGAME_LOSING_PERMA,
       I::ENDGAME_FIGHTING,
       [](Level& l) {
         EXPECT_TRUE(l.sound->IsMusicPaused());
         EXPECT_EQ(l.canvas->closes, 1);
         EXPECT_TRUE(l.goldUI->activeSelf());
         // A lost fight goes straight to the final loss with no revive offered, and marks the next
         // attempt as a retry.
         EXPECT_TRUE(l.retrying->Value());
         // The machine sends no result event of its own for a loss.
         EXPECT_TRUE(l.uiEvents.empty());
       }},
      {"level won",
       {tap, endgame, fight, win, won},
       G::MENU,
       M::ENDGAME_WINNING,
       I::ENDGAME_AFTER_FIGHTING,
       [](Level& l) {
         // One event over both winning steps, so the fight's win does not raise it a second time.
         ASSERT_EQ(l.uiEvents.size(), 1u);
         EXPECT_EQ(l.uiEvents[0].state, 1);
       }},
      {"dying changes nothing", {tap, dying}, G::INGAME, M::PRE_INGAME, I::RUNNING, nullptr},
      {"died with a revive offered",
       {tap, dying, diedWithChance},
       G::MENU,
       M::ENDGAME_LOSING_TEMPO,
       I::RUNNING,
       nullptr},
      {"died for good",
       {tap, dying, diedForGood},
       G::MENU,
       M::ENDGAME_LOSING_PERMA,
       I::RUNNING,
       nullptr},
      {"reviving waits for the count-down",
       {tap, musicMuted, diedWithChance, reviving},
       G::MENU,
       M::ENDGAME_LOSING_TEMPO,
       I::RUNNING,
       [](Level& l) {
         EXPECT_EQ(l.player->revives, 1);
         // The earlier step muted the music, so this shows that the revive request brings it back.
         EXPECT_FALSE(l.sound->IsMusicPaused());
         // The revive is announced only when OnPlayerRevived is called, so until then the machine
         // also stays in the menu.
         EXPECT_EQ(l.revivedCount, 0);
       }},
      {"revived",
       {tap, diedWithChance, reviving, revived},
       G::INGAME,
       M::ENDGAME_LOSING_TEMPO,
       I::RUNNING,
       [](Level& l) { EXPECT_EQ(l.revivedCount, 1); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new Level for each row, since a path has to begin in the menu.
    Level l;
    for (auto& s : row.steps) s(l);
    l.state(row.state, row.menu, row.ingame);
    if (row.check) row.check(l);
  }
}

TEST(GameMasterTest, TreasureFightOpensTheCanvasWithTheTreasureIcon) {
  Level l;
  // Changed after the machine was started, so the scenario must be asked for when the fight
  // begins.
  l.director->scenario = ENDGAME_SCENARIO::TREASURE;
  l.tap->Raise();
  l.endgame->Raise();
  l.gm->OnEndgameFightingTriggering();
  EXPECT_TRUE(l.canvas->lastTreasure);
}

TEST(GameMasterTest, ListenersAreRemovedWhenDisabledAndAddedOnceWhenReEnabled) {
  Level l;
  l.gm->gameObject().setActive(false);
  l.tap->Raise();
  // The tap reached nobody, so the run has not started.
  l.state(G::MENU, M::PRE_INGAME, I::RUNNING);
  l.gm->gameObject().setActive(true);
  // Off and on once more: listeners left behind by a disable would add up to two here. The HUD of
  // this Level is not given these channels, so the one listener counted is the machine's own.
  l.gm->gameObject().setActive(false);
  l.gm->gameObject().setActive(true);
  EXPECT_EQ(l.tap->ListenerCount(), 1u);
  EXPECT_EQ(l.endgame->ListenerCount(), 1u);
  EXPECT_EQ(l.reviving->ListenerCount(), 1u);
}

TEST(GameMasterTest, TapToPlaySeedsTheRunsGoldButNotTheRewardsList) {
  Level l;
  l.setIncomeLevel(1);  // 20 gold per run
  l.tap->Raise();
  EXPECT_EQ(l.fakeGold->Value(), 20);
  // The starting 20 shows in the counter but does not enter the rewards until gold is picked up.
  // The first pickup then writes the whole total, 20 + 5 = 25, and not just the 5.
  EXPECT_EQ(l.gm->IngameRewards()[0].quantity, 0);
  l.gm->OnPlayerCollectedGold(5);
  EXPECT_EQ(l.fakeGold->Value(), 25);
  EXPECT_EQ(l.gm->IngameRewards()[0].quantity, 25);
}

TEST(GameMasterTest, WinningMultipliesTheLevelsGold) {
  struct Case {
    float mult;
    int collected, expected;
  };
  // The product loses its fraction: 7 x 2.5 = 17.5 gives 17. A level without gold stays at 0
  // whatever the multiplier.
  for (const Case c :
       {Case{10.f, 35, 350}, Case{1.f, 35, 35}, Case{2.5f, 7, 17}, Case{1.f, 0, 0}}) {
    SCOPED_TRACE(c.mult);
    Level l;
    // No income level is set, so the run starts from 0 and its gold is just what is collected.
    l.tap->Raise();
    l.gm->OnPlayerCollectedGold(c.collected);
    l.gm->OnEndGameWinningCallBack(c.mult);
    EXPECT_EQ(l.fakeGold->Value(), c.expected);
    EXPECT_EQ(l.gm->IngameRewards()[0].quantity, c.expected);
    ASSERT_EQ(l.uiEvents.size(), 1u);
    // The claim lists both rewards, even though no key was collected in this run.
    ASSERT_EQ(l.uiEvents[0].claimReward.size(), 2u);
    EXPECT_EQ(l.uiEvents[0].claimReward[0].item->ID, "dollar");
    EXPECT_EQ(l.uiEvents[0].claimReward[0].quantity, c.expected);
  }
}

TEST(GameMasterTest, WinningRemembersTheOwnedGoldAndReportsTheDisplayedLevel) {
  Level l(engine::SaveDatabase::openInMemory(), 9, 9);
  l.gm->OnEndGameWinningCallBack(1.f);
  EXPECT_EQ(l.gm->OriginGoldBeforeWinning(), 0);  // no gold slot yet
  auto* win = l.analytics->last("Level_9_win");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->params, (AnalyticsParams{{"currentDisplayedLevel", "9"}}));

  Level l2(engine::SaveDatabase::openInMemory(), 3, 3);
  // The amount remembered is what the inventory holds at the win, not what the run has earned.
  l2.inventory->SetQuantityItem(*item("dollar"), 120);
  l2.gm->OnEndGameWinningCallBack(2.f);
  EXPECT_EQ(l2.gm->OriginGoldBeforeWinning(), 120);
}

TEST(GameMasterTest, AWonLevelLeavesABackupOfTheSave) {
  const auto dir =
      std::filesystem::path(std::getenv("GAME_SAVE_DIR") ? std::getenv("GAME_SAVE_DIR") : "/tmp") /
      ("gamemaster-backup-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, since an old backup would fail
  // the first check.
  std::filesystem::remove_all(dir);
  const auto file = dir / "save.db";
  const auto backup = std::filesystem::path(file.string() + ".backup-1");
  {
    // Confined to this block so that the database is closed before its directory is deleted.
    Level l(engine::SaveDatabase::open(file), 4, 4);
    EXPECT_FALSE(std::filesystem::exists(backup));
    l.gm->OnEndGameWinningCallBack(1.f);
    // Without this wait the next check would race the worker that writes the copy.
    l.db->finishBackups();  // written on a worker, so the frame does not wait for it
    EXPECT_TRUE(std::filesystem::exists(backup));
  }
  std::filesystem::remove_all(dir);
}

TEST(GameMasterTest, DyingIsReportedWithTheDisplayedLevel) {
  // Real level 4 and displayed level 7 differ, so the event name shows which of the two is
  // reported.
  Level l(engine::SaveDatabase::openInMemory(), 4, 7);
  l.tap->Raise();
  l.gm->OnPlayerDying();
  auto* lose = l.analytics->last("Level_7_lose");
  ASSERT_NE(lose, nullptr);
  EXPECT_EQ(lose->params, (AnalyticsParams{{"currentDisplayedLevel", "7"}}));
}

TEST(GameMasterTest, LevelCountersAdvanceOnAWin) {
  struct Case {
    const char* name;
    int real, fake;
    std::set<int> allowed;  // the possible next real levels
  };
  std::set<int> random;
  for (int i = 6; i <= 24; ++i) random.insert(i);
  // The displayed level always goes up by one, while the real level follows the rules. From
  // displayed 9 the next must be a bonus level, and of the multiples of five 5 lies below the
  // range and 25 above it.
  const std::vector<Case> cases = {
      {"fixed levels go in order", 9, 9, {10}},
      {"past the fixed levels a random one", 10, 3, random},
      {"displayed 9 becoming 10 plays a bonus level", 12, 9, {10, 15, 20}},
      {"displayed 10 becoming 11 plays a random level", 12, 10, random},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The next level may be drawn at random, so one win could be right by luck; twenty seeds make
    // a wrong rule likely to show.
    for (int seed = 1; seed <= 20; ++seed) {
      Level l(engine::SaveDatabase::openInMemory(), c.real, c.fake);
      // Seeded after the level is built and just before the win, so the draw does not depend on
      // what the setup used up.
      l.engine.random().setSeed(uint64_t(seed));
      // Both flags start true, so finding them false proves that the win cleared them.
      l.retrying->SetValue(true);
      l.keyCollected->SetValue(true);
      l.gm->OnEndGameWinningCallBack(1.f);
      EXPECT_EQ(l.fakeLevel->Value(), c.fake + 1);
      EXPECT_TRUE(c.allowed.count(l.realLevel->Value())) << l.realLevel->Value();
      EXPECT_FALSE(l.retrying->Value());
      EXPECT_FALSE(l.keyCollected->Value());
    }
  }
}

TEST(GameMasterTest, BonusLevelsAreMultiplesOfFiveWithinTheRange) {
  Level l;
  std::set<int> seen;
  // With three possible values, 300 draws leave practically no chance that one never comes up.
  for (int i = 0; i < 300; ++i) seen.insert(l.gm->GetRandomBonusLevel());
  EXPECT_EQ(seen, (std::set<int>{10, 15, 20}));
}

TEST(GameMasterTest, RandomLevelNeverRepeatsABonusLevelJustPlayed) {
  struct Case {
    int min, max, current;
    std::set<int> expected;  // every value that must come out over many draws
  };
  const Case cases[] = {
      {10, 11, 10, {11}},      // 10 is a multiple of 5 and the current level: drawn again
      {11, 12, 11, {11, 12}},  // the current level may come again when it is no bonus level
      {10, 10, 10, {10}},      // nothing else to draw: kept instead of drawing forever
  };
  for (const auto& c : cases) {
    // The current level is passed as the real level, which is the one the draw is compared with.
    Level l(engine::SaveDatabase::openInMemory(), c.current, 1);
    l.gm->randomMinLevel = c.min;
    l.gm->randomMaxLevel = c.max;
    std::set<int> seen;
    // All draws start from the same current level, because drawing only returns a number. If it
    // moved the counter, the first row could give 10 again after an 11.
    for (int i = 0; i < 200; ++i) seen.insert(l.gm->GetRandomLevel());
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max << " from " << c.current;
  }
}

TEST(GameMasterTest, ReachingTheBossAreaOnLevelOneIsReportedOnceAcrossRuns) {
  // The same database serves both runs, as if the game were closed and opened again.
  auto save = engine::SaveDatabase::openInMemory();
  for (int run = 0; run < 2; ++run) {
    Level l(save, 1, 1);
    l.tap->Raise();
    l.endgame->Raise();
    // True in both runs, while the event below is sent only in the first: the saved flag is what
    // stops the second report.
    EXPECT_TRUE(l.gm->ReachedBossAreaForTheFirstTime());
    EXPECT_EQ(l.analytics->count("Behaviour_reach_boss_area_first_time"), run == 0 ? 1 : 0);
    if (run == 0) {
      EXPECT_TRUE(l.analytics->last("Behaviour_reach_boss_area_first_time")->params.empty());
    }
  }

  // A new save, so the silence here comes from being on level 2 and not from an earlier report.
  Level l2(engine::SaveDatabase::openInMemory(), 2, 2);
  l2.tap->Raise();
  l2.endgame->Raise();
  EXPECT_EQ(l2.analytics->count("Behaviour_reach_boss_area_first_time"), 0);
}

TEST(GameMasterTest, PickupsReachTheRewardsAndTheHero) {
  Level l;
  l.tap->Raise();
  l.gm->OnPlayerCollectedKey();
  l.gm->OnPlayerCollectedKey();
  // One pickup updates the counter, the key flag, the rewards and the hero, with no frame in
  // between.
  EXPECT_EQ(l.fakeKey->Value(), 2);
  EXPECT_TRUE(l.keyCollected->Value());
  EXPECT_EQ(l.gm->IngameRewards()[1].quantity, 2);
  EXPECT_EQ(l.player->keys, 2);
  // Two different values, so passing them on in the wrong order would be noticed.
  l.gm->OnPlayerCollectedMushroom(4.f, 1.5f);
  EXPECT_EQ(l.player->mushrooms, 1);
  EXPECT_FLOAT_EQ(l.player->mushroomDuration, 4.f);
  EXPECT_FLOAT_EQ(l.player->mushroomRatio, 1.5f);
}

TEST(GameMasterTest, AHeroThatLeftIsNoLongerCalledAndAnotherLevelsHeroNever) {
  Level l;
  Level other;  // a second game in the same process, with its own hero
  {
    // The level built last is the current one, so the first level's engine has to be made current
    // before its state machine looks for a hero.
    engine::Engine::Scope scope(l.engine);
    l.gm->OnPlayerCollectedKey();
  }
  EXPECT_EQ(l.player->keys, 1);
  EXPECT_EQ(other.player->keys, 0);
  // Disabling makes the hero leave its peers. The second level is current again here because the
  // scope above has ended.
  other.player->setEnabled(false);
  other.gm->OnPlayerCollectedKey();
  EXPECT_EQ(other.player->keys, 0);
  EXPECT_EQ(other.fakeKey->Value(), 1);  // the level still counts it
  // Joins again, so the hero is called for the next key but never learns of the one picked up
  // meanwhile.
  other.player->setEnabled(true);
  other.gm->OnPlayerCollectedKey();
  EXPECT_EQ(other.player->keys, 1);
  EXPECT_EQ(l.player->keys, 1);
}

}  // namespace
