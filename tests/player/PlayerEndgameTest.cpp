/*
 * Drives the hero through the endgame, from the trigger at the boss area to the closing sequence
 * after a won fight. EndgameArea builds a miniature end zone in a HeroWorld scene and wires a
 * director, boss, elevator, jail and shell together. Its trigger() starts the battle cry, and
 * timed runs then check the modes, positions, animations and events. The Finale fixture goes
 * further: win() carries the hero through the fight, and each finale test measures its times from
 * that moment. The displayed level has to be set before the area is built, because it decides the
 * scenario. The last test checks that choice directly.
 */
#include "endgame/BossContainer.h"
#include "endgame/BossShell.h"
#include "endgame/EndgameHandler.h"
#include "endgame/EndgameJail.h"
#include "endgame/EndgameTriggerer.h"
#include "endgame/Princess.h"
#include "engine/physics_scene/BoxCollider.h"
#include "player/HeroWorld.h"
#include "player/PlayerIngameWardrobe.h"

namespace {

// An endgame area at z = 100: director, boss container, the hero's places, the elevator with
// the jail and princess, the boss shell.
struct EndgameArea {
  // These pointers are borrowed. The objects are created in the active scene of the HeroWorld
  // passed in, so an area must not be used after its world is gone.
  EndgameHandler* director = nullptr;
  BossContainer* boss = nullptr;
  engine::GameObject* elevator = nullptr;
  EndgameJail* jail = nullptr;
  BossShell* shell = nullptr;

  EndgameArea(HeroWorld& w, ENDGAME_SCENARIO scenario, BOSS_TYPE type) {
    // The director chooses from the displayed level.
    const int level = scenario == ENDGAME_SCENARIO::PRINCESS       ? 5
                      : scenario == ENDGAME_SCENARIO::TREASURE     ? 4
                      : scenario == ENDGAME_SCENARIO::HIGH_STRIKER ? 3
                                                                   : 2;
    // A value from 2 to 5 is enough to reach each scenario: 2 gives the boss shell, 3 the high
    // striker, 4 the treasure and 5 the princess. It is written before the director exists, so the
    // director never sees another level.
    w.asset<IntVariable>("Displayed level")->SetValue(level);
    auto& scene = *w.engine.scenes().activeScene();
    auto& root = scene.createObject("Endgame");
    // The root stays inactive while the children and references are filled in. Activating it at
    // the very end presents the director with a complete area rather than one with empty
    // references.
    root.setActive(false);
    director = &root.addComponent<EndgameHandler>();
    auto& bossObj = scene.createObject("Boss Container", &root.transform());
    boss = &bossObj.addComponent<BossContainer>();
    // Both template lists get the same boss, so the requested type appears whichever list is
    // picked from.
    boss->usualBossTemplates = boss->treasureBossTemplates = {codeBossTemplate(type)};
    director->bossContainer = boss->ref<BossContainer>();
    auto place = [&](const char* name, glm::vec3 at) {
      auto& p = scene.createObject(name, &root.transform());
      p.transform().setPosition(at);
      return p.ref();
    };
    director->playerStandPos = place("Stand", {0.f, 0.f, 100.f});
    // The two stand places are 2 units apart on purpose. The hero's final z then tells which one
    // was used: 100 for the usual boss, 102 for the treasure boss.
    director->playerFightingTreasureStandPos = place("Treasure Stand", {0.f, 0.f, 102.f});
    director->playerInElevatorPos = place("In Elevator", {0.f, 0.2f, 110.f});
    director->playerIInHighStrikerPos = place("High Striker", {1.f, 0.f, 108.f});
    elevator = &scene.createObject("Elevator", &root.transform());
    elevator->transform().setLocalPosition({0.f, 0.f, 110.f});
    director->elevator = elevator->ref();
    auto& jailObj = scene.createObject("Jail", &root.transform());
    jail = &jailObj.addComponent<EndgameJail>();
    jail->princessController = scene.createObject("Princess", &jailObj.transform())
                                   .addComponent<Princess>()
                                   .ref<Princess>();
    director->jail = jail->ref<EndgameJail>();
    shell = &scene.createObject("Boss Shell", &root.transform()).addComponent<BossShell>();
    director->bossShell = shell->ref<BossShell>();
    root.setActive(true);
  }

  // Starts the endgame without the hero having to reach a trigger box, so the start time is exact.
  // It raises the event for its listeners first and then calls the director itself.
  void trigger(HeroWorld& w) {
    w.asset<GameEvent>("Endgame triggered")->Raise();
    director->OnEndgameTriggering();
  }
};

TEST(PlayerEndgameTest, TheFightStartsAfterTheBattleCry) {
  struct Case {
    BOSS_TYPE type;
    float start;
    float standZ;
  };
  // Both cases run the same scenario, so the differences in start time and stand place come from
  // the boss type alone.
  for (const Case c :
       {Case{BOSS_TYPE::USUAL_BOSS, 6.5f, 100.f}, Case{BOSS_TYPE::TREASURE_BOSS, 4.3f, 102.f}}) {
    SCOPED_TRACE(c.start);
    HeroWorld w;
    EndgameArea area(w, ENDGAME_SCENARIO::BOSS_SHELL, c.type);
    w.sound->PlaySoundMusic("background_music_1");
    w.startRunning();
    w.run(1.f);
    area.trigger(w);
    // Used only in the failure message below, to show how much time had passed when the mode was
    // wrong.
    const float t0 = w.now();
    EXPECT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_BATTLE_CRY);
    EXPECT_FALSE(w.pc->SecondChanceAvailable());
    EXPECT_FLOAT_EQ(w.pc->MaxHp(), 3.f);
    EXPECT_FLOAT_EQ(w.pc->CurrentHp(), 3.f);
    EXPECT_FALSE(w.label().IsDisplaying());
    EXPECT_EQ(w.sound->CurrentMusic(), "boss_music");
    EXPECT_FALSE(w.striker().EndgameStrikable());
    // Brackets the start of the fight between two checks. For the usual boss the mode must still
    // be the battle cry at 6.44 s and must be fighting at 6.54 s.
    w.run(c.start - 0.06f);
    EXPECT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_BATTLE_CRY) << w.now() - t0;
    w.run(0.1f);
    EXPECT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_FIGHTING);
    EXPECT_TRUE(w.striker().EndgameStrikable());
    // At its stand place, at the fixed fighting size.
    EXPECT_NEAR(w.hero->transform().position().z, c.standZ, 0.05f);
    EXPECT_FLOAT_EQ(w.animator().selfAnimator->transform().localScale().x, 1.25f);
  }
}

TEST(PlayerEndgameTest, TheBossAreaTriggerFiresOnceAndOnlyForARunningHero) {
  HeroWorld w;
  EndgameArea area(w, ENDGAME_SCENARIO::BOSS_SHELL, BOSS_TYPE::USUAL_BOSS);
  int triggered = 0;
  auto channel = w.asset<GameEvent>("Endgame triggered");
  // The address of the counter serves as the listener's key. The same address removes it at the
  // end of the test, before the counter captured by reference goes out of scope.
  channel->AddListener(&triggered, [&triggered] { ++triggered; });
  auto& scene = *w.engine.scenes().activeScene();
  // Both boxes lie on the hero's way to the stand place, so a count of 1 shows that the second one
  // stays silent once the battle cry has begun.
  for (float z : {20.f, 25.f}) {
    auto& t = scene.createObject("Boss Area Trigger", &area.director->transform());
    t.transform().setPosition({0.f, 1.f, z});
    auto& box = t.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4.f, 2.f, 0.5f};
    auto& trig = t.addComponent<EndgameTriggerer>();
    trig.isBossAreaTriggerer = true;
    trig._OnEndgameTriggered = channel;
  }
  w.startRunning();
  w.run(3.f);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_BATTLE_CRY);
  channel->RemoveListener(&triggered);
}

// Half of the normal speed of 15 is 7.5. Only the steering lock runs out after a second; the speed
// is still halved when it does.
TEST(PlayerEndgameTest, BrakingHalvesTheSpeedAndLocksSteeringForASecond) {
  HeroWorld w;
  w.startRunning();
  w.pc->OnBrakingBeforeBossArea();
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 7.5f);
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Brake");
  EXPECT_TRUE(w.mover().IsInputLocked());
  w.run(1.02f);
  EXPECT_FALSE(w.mover().IsInputLocked());
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 7.5f);
}

TEST(PlayerEndgameTest, AHeroRevivedOnTheTrackCannotBeRevivedInTheEndgame) {
  HeroWorld w;
  Recorder<EndGameEvent> ui(w.asset<EndGameEventGameEvent>("End-game UI"));
  EndgameArea area(w, ENDGAME_SCENARIO::BOSS_SHELL, BOSS_TYPE::USUAL_BOSS);
  w.startRunning();
  w.pc->TakeFatalDamage(DYING_TYPE::FALLING_DOWN);
  w.step();
  // The revival uses up the hero's chance on the track. That is what makes the later death in the
  // fight end differently.
  w.asset<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
  w.run(2.3f);
  area.trigger(w);
  w.run(7.f);
  ASSERT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_FIGHTING);
  w.pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
  w.run(2.1f);
  // The first death reports state 0 and was followed by a revival. The second, in the fight,
  // reports -1. Exactly two events also means that neither death was reported twice.
  ASSERT_EQ(ui.values.size(), 2u);
  EXPECT_EQ(ui.values[0].state, 0);
  EXPECT_EQ(ui.values[1].state, -1);
}

// After a won fight each scenario plays its own closing sequence.
struct Finale : ::testing::Test {
  HeroWorld w;
  // Held by pointer because the scenario is known only when win() is called. Declared after w, it
  // is destroyed before the world it points into.
  std::unique_ptr<EndgameArea> area;
  // Returns void because the ASSERT macros leave the function with a plain return. The arguments
  // must match what the test expects, since the scenario follows from the level and the boss from
  // the type.
  void win(ENDGAME_SCENARIO s, BOSS_TYPE type = BOSS_TYPE::USUAL_BOSS) {
    area = std::make_unique<EndgameArea>(w, s, type);
    // One frame passes before the director's scenario is compared with the requested one. A
    // mismatch stops here instead of showing up later as a wrong animation.
    w.step();
    ASSERT_EQ(area->director->CurrentEndgameScenario(), s);
    w.startRunning();
    area->trigger(w);
    // Seven seconds outlast the longer of the two battle cries, 6.5 s, so the fight has begun for
    // either boss type.
    w.run(7.f);
    ASSERT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_FIGHTING);
    // Declares the win without striking the boss. The mode is switched first, then the hero is
    // told; the finale times below count from here.
    w.gm->OnEndgameWinning();
    w.pc->OnEndgameAfterFighting();
  }
};

TEST_F(Finale, BossShellIsKickedFourSecondsLater) {
  win(ENDGAME_SCENARIO::BOSS_SHELL);
  w.run(3.98f);
  EXPECT_NE(w.animator().LastRequestedAnimation(), "Kicking_Boss_Shell");
  // The kick is requested between 3.98 s and 4.02 s. The shell does not fly at the request but
  // within the next 0.3 s, while the kick plays.
  w.run(0.04f);
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Kicking_Boss_Shell");
  EXPECT_FALSE(area->shell->Flying());
  w.run(0.3f);
  EXPECT_TRUE(area->shell->Flying());
}

TEST_F(Finale, TreasureDance) {
  win(ENDGAME_SCENARIO::TREASURE, BOSS_TYPE::TREASURE_BOSS);
  w.run(1.48f);
  EXPECT_NE(w.animator().LastRequestedAnimation(), "Winning");
  w.run(0.04f);
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Winning");
}

TEST_F(Finale, HighStrikerWalk) {
  win(ENDGAME_SCENARIO::HIGH_STRIKER);
  w.run(2.02f);
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Running");
  // At 3.52 s the walk is over: the hero has arrived at the high striker place, x 1 and z 108, and
  // prepares to jump.
  w.run(1.5f);
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Pre Jumping");
  EXPECT_NEAR(w.hero->transform().position().z, 108.f, 0.05f);
  EXPECT_NEAR(w.hero->transform().position().x, 1.f, 0.05f);
}

TEST_F(Finale, PrincessRescueWinsTheLevelWithTenTimesTheGold) {
  // Recording starts before the fight, so the later check for an empty list covers the whole
  // sequence up to the greeting.
  Recorder<EndGameEvent> ui(w.asset<EndGameEventGameEvent>("End-game UI"));
  win(ENDGAME_SCENARIO::PRINCESS);
  // Read after the win, so it is the amount that the final result multiplies by ten. It must be
  // above zero, or the multiplication would prove nothing.
  const int gold = w.asset<IntVariable>("Gold collected in the level")->Value();
  ASSERT_GT(gold, 0);
  w.run(1.f);
  EXPECT_NEAR(area->elevator->transform().localPosition().y, 4.33f, 1e-3f);
  EXPECT_TRUE(w.mover().Rb()->isKinematic);
  w.run(3.5f);  // 4.5 s: in the elevator, grown
  EXPECT_NEAR(w.hero->transform().position().z, 110.f, 0.05f);
  EXPECT_NEAR(w.animator().selfAnimator->transform().localScale().x, 1.5f, 1e-3f);
  w.run(4.f);  // 8.5 s: riding up
  // As a child of the elevator the hero is carried up with it. The weapon is scaled to zero for
  // the ride rather than exchanged.
  EXPECT_EQ(w.hero->transform().parent(), &area->elevator->transform());
  EXPECT_NEAR(area->elevator->transform().localPosition().y, 55.6f, 1e-3f);
  EXPECT_FLOAT_EQ(w.pc->PlayerIngameWardrobe()->CurrentWeapon()->transform().localScale().x, 0.f);
  w.run(1.f);  // 9.5 s: walking to her
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::MEETING_PRINCESS_CAMERA);
  EXPECT_EQ(w.sound->CurrentMusic(), "princess_soundtrack");  // the jail's scenario started
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Running");
  w.run(0.3f);  // 9.8 s: 4 units on, greeting her
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Greeting Princess");
  // The walk starts at the elevator's z of 110, and 4 units on gives 114.
  EXPECT_NEAR(w.hero->transform().position().z, 114.f, 0.05f);
  EXPECT_TRUE(ui.values.empty());
  w.run(3.3f);  // 13.1 s
  ASSERT_EQ(ui.values.size(), 1u);
  EXPECT_EQ(ui.values[0].state, 1);
  EXPECT_EQ(w.asset<IntVariable>("Gold collected in the level")->Value(), gold * 10);
  EXPECT_EQ(w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_WINNING);
}

TEST(EndgameScenarioTest, ChosenFromTheDisplayedLevel) {
  using S = ENDGAME_SCENARIO;
  // Indexed by level minus one. The five entries are written twice to show that the pattern
  // repeats, so level 15 lands on the princess again. A level below 1 falls back to the boss
  // shell.
  const S expected[] = {S::BOSS_SHELL, S::BOSS_SHELL, S::HIGH_STRIKER, S::TREASURE, S::PRINCESS,
                        S::BOSS_SHELL, S::BOSS_SHELL, S::HIGH_STRIKER, S::TREASURE, S::PRINCESS};
  for (int level = 1; level <= 10; ++level)
    EXPECT_EQ(EndgameHandler::ScenarioForLevel(level), expected[level - 1]);
  EXPECT_EQ(EndgameHandler::ScenarioForLevel(15), S::PRINCESS);
  EXPECT_EQ(EndgameHandler::ScenarioForLevel(-3), S::BOSS_SHELL);
}

}  // namespace
