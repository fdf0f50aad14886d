/*
 * Drives the hero through the real content and checks how PlayerController works with the mover,
 * animator, attack label, state machine and channels. Each world starts with a hero of attack 20,
 * and most tests tap to play first, since hazards do nothing before that. Frames are stepped by
 * hand at 0.02 s, so delays are checked by running to just before and just after they end.
 * Recorders and counting listeners capture what the channels raise.
 */
#include <functional>

#include "engine/core/Content.h"
#include "player/HeroWorld.h"
#include "player/PlayerDynamicCheckPoint.h"

namespace {

TEST(PlayerControllerTest, SizeFollowsPowerThroughTheCurve) {
  struct Case {
    int attack;
    float scale;
  };
  // Attacks 1 and 150 lie beyond the ends of the curve and must give the end scales 0.6 and 2.
  for (const Case c : {Case{2, 0.6f}, Case{1, 0.6f}, Case{100, 2.f}, Case{150, 2.f}}) {
    HeroWorld w;
    w.pc->SetAttack(c.attack);
    w.step();
    EXPECT_NEAR(w.pc->CurrentScale(), c.scale, 1e-5f) << c.attack;
    // CurrentScale is the target and is right after one frame; the model needs this time to grow
    // or shrink to it.
    w.run(0.3f);
    EXPECT_NEAR(w.pc->PlayerAnimator()->selfAnimator->transform().localScale().x, c.scale, 1e-3f);
  }
  HeroWorld w;
  w.step();
  float previous = 0.f;
  // Fifteen values from 2 to 100, both ends included, show that more power always means a larger
  // hero. No frame passes in the loop, so UpdateSelfScale is called directly.
  for (int a = 2; a <= 100; a += 7) {
    w.pc->SetAttack(a);
    w.pc->UpdateSelfScale(0.f, false);
    EXPECT_GT(w.pc->CurrentScale(), previous) << a;
    previous = w.pc->CurrentScale();
  }
}

TEST(PlayerControllerTest, WhatAHazardsHitDoes) {
  using Setup = std::function<void(HeroWorld&)>;
  // `setup` brings a fresh world to the state in which the hit lands; `attackAfter` is read one
  // frame after the hit, for survivors and dead alike.
  struct Row {
    const char* name;
    Setup setup;
    DYING_TYPE type;
    bool dies;
    int attackAfter;
  };
  const Setup running = [](HeroWorld& w) { w.startRunning(); };
  const std::vector<Row> rows = {
      {"a hero not grown dies", running, DYING_TYPE::FORCED_BACK, true, 20},
      {"a grown hero loses half its power",
       [](HeroWorld& w) {
         w.startRunning();
         // Adding 1 is enough to count as grown. The attack becomes 21, and the hit halves it in
         // whole numbers to the expected 10.
         w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 1);
         // A failed ASSERT leaves just this lambda, not the test, so the row would still go on to
         // take its hit.
         ASSERT_GT(w.pc->CurrentScale(), w.pc->StartingScale());
       },
       DYING_TYPE::FORCED_BACK, false, 10},
      {"a fall kills a grown hero",
       [](HeroWorld& w) {
         w.startRunning();
         // 20 + 50 = 70, and the attack stays 70: a fall kills without halving it first.
         w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 50);
       },
       DYING_TYPE::FALLING_DOWN, true, 70},
      {"a fall kills in chaos form",
       [](HeroWorld& w) {
         w.startRunning();
         w.pc->OnCollectedMushroom(5.f, 1.5f);
       },
       DYING_TYPE::FALLING_DOWN, true, 20},
      {"chaos form shrugs hazards off",
       [](HeroWorld& w) {
         w.startRunning();
         w.pc->OnCollectedMushroom(5.f, 1.5f);
       },
       DYING_TYPE::FORCED_BACK, false, 20},
      {"armour shrugs hazards off",
       [](HeroWorld& w) {
         w.startRunning();
         // Armour stops even a fall, which chaos form does not.
         w.pc->BeArmoredTemporarily(1.f);
       },
       DYING_TYPE::FALLING_DOWN, false, 20},
      {"nothing hurts before the tap", [](HeroWorld& w) { w.step(); }, DYING_TYPE::FORCED_BACK,
       false, 20},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    HeroWorld w;
    row.setup(w);
    w.pc->TakeFatalDamage(row.type);
    w.step();
    EXPECT_EQ(w.pc->IsDead(), row.dies);
    EXPECT_EQ(w.pc->Attack(), row.attackAfter);
    if (row.dies) {
      EXPECT_EQ(w.pc->DyingType(), row.type);
    }
  }
}

TEST(PlayerControllerTest, KnockedBackTheHeroDiesAfterTwoSecondsAndIsOfferedOneRevive) {
  HeroWorld w;
  Recorder<EndGameEvent> ui(w.asset<EndGameEventGameEvent>("End-game UI"));
  // Gives the death some music to pause, checked below.
  w.sound->PlaySoundMusic("background_music_1");
  w.startRunning();
  w.gm->OnPlayerCollectedGold(7);
  w.pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
  w.step();
  EXPECT_TRUE(w.pc->IsDead());
  EXPECT_TRUE(w.animator().IsDead());
  EXPECT_FALSE(w.label().IsDisplaying());
  EXPECT_TRUE(w.sound->IsMusicPaused());
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 0.f);
  ASSERT_NE(w.analytics->last("Level_2_lose"), nullptr);
  EXPECT_EQ(w.analytics->last("Level_2_lose")->params,
            (AnalyticsParams{{"currentDisplayedLevel", "2"}}));

  // With the frame already stepped this makes 1.92 s since the hit, just short of the two-second
  // delay; the next run takes it to 2.12 s.
  w.run(1.9f);
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::INGAME);
  EXPECT_TRUE(ui.values.empty());
  w.run(0.2f);
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::MENU);
  EXPECT_EQ(w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_TEMPO);
  ASSERT_EQ(ui.values.size(), 1u);
  // State 0 comes with the losing menu that still offers a revive, and -1 with the final one.
  EXPECT_EQ(ui.values[0].state, 0);
  ASSERT_EQ(ui.values[0].claimReward.size(), 2u);
  EXPECT_EQ(ui.values[0].claimReward[0].quantity, 17);  // 10 income gold at the tap, then 7
  // The second chance is spent by the offer itself, before the player accepts it.
  EXPECT_FALSE(w.pc->SecondChanceAvailable());

  // Revived, the next death is final.
  w.asset<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
  // The revive count-down takes 2.1 s, so the hero is back in play by now and can be hit again.
  w.run(2.3f);
  ASSERT_EQ(w.gm->CurrentGameState(), GAME_STATE::INGAME);
  w.pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
  w.run(2.1f);
  ASSERT_EQ(ui.values.size(), 2u);
  EXPECT_EQ(ui.values[1].state, -1);
  EXPECT_EQ(w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_PERMA);
}

TEST(PlayerControllerTest, AFallEndsTheRunAtOnceAndStopsTheBodyLater) {
  HeroWorld w;
  Recorder<EndGameEvent> ui(w.asset<EndGameEventGameEvent>("End-game UI"));
  w.startRunning();
  w.pc->TakeFatalDamage(DYING_TYPE::FALLING_DOWN);
  // Unlike a knock-back, a fall reaches the end-game UI within one frame, while the body is still
  // left to physics and goes on falling.
  w.step();
  ASSERT_EQ(ui.values.size(), 1u);
  EXPECT_EQ(w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_TEMPO);
  EXPECT_FALSE(w.mover().Rb()->isKinematic);
  w.run(2.6f);
  EXPECT_TRUE(w.mover().Rb()->isKinematic);
}

TEST(PlayerControllerTest, ReviveReturnsToTheCheckpointWithItsAttackAndCountsDown) {
  HeroWorld w;
  Recorder<int> countdown(w.asset<IntGameEvent>("Revive count-down"));
  int revived = 0;
  auto revivedChannel = w.asset<GameEvent>("Player revived");
  revivedChannel->AddListener(&revived, [&revived] { ++revived; });

  auto& cpObj = w.engine.scenes().activeScene()->createObject("Check Point");
  auto& respawn = w.engine.scenes().activeScene()->createObject("Respawn");
  respawn.transform().setPosition({0.f, 0.f, 12.f});
  auto& cp = cpObj.addComponent<PlayerDynamicCheckPoint>();
  cp.respawnPoint = respawn.ref();
  // A lane other than the one the hero runs in would be lost without the checkpoint, so the revive
  // has to restore it along with position and attack.
  cp.targetLane = 1;

  w.startRunning();
  w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 10);  // 30 at the checkpoint
  // The checkpoint keeps the attack of this moment. The doubling to 60 comes after it and is lost
  // on revive.
  w.pc->GotCheckPoint(cp);
  w.pc->OnBeingEmpowered(EMPOWERING_TYPE::MULTIPLY, 2);  // 60 at death
  w.pc->TakeFatalDamage(DYING_TYPE::FALLING_DOWN);
  w.run(0.5f);
  ASSERT_TRUE(w.pc->IsDead());

  w.asset<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
  const float t0 = w.now();
  w.step();
  EXPECT_FALSE(w.pc->IsDead());
  EXPECT_EQ(w.pc->Attack(), 30);
  EXPECT_EQ(w.mover().CurrentLane, 1);
  EXPECT_NEAR(w.hero->transform().position().z, 12.f, 1e-4f);
  // The respawn point is at height 0; the hero is put 0.2 above it.
  EXPECT_NEAR(w.hero->transform().position().y, 0.2f, 1e-4f);
  EXPECT_EQ(w.label().CurrentDisplayPower(), 30);
  // The hero is already alive and in place, but the game stays in the menu state until the
  // count-down reaches 0.
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::MENU);

  w.run(2.2f);
  ASSERT_EQ(countdown.values, (std::vector<int>{3, 2, 1, 0}));
  const float expected[] = {0.f, 0.7f, 1.4f, 2.1f};
  // Values come 0.7 s apart, so 0 falls at 3 * 0.7 = 2.1 s. The tolerance is one 0.02 s frame plus
  // a little rounding.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(countdown.times[i] - t0, expected[i], 0.021f) << i;
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::INGAME);
  EXPECT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::RUNNING);
  EXPECT_EQ(revived, 1);
  EXPECT_FLOAT_EQ(w.pc->CurrentHp(), w.pc->MaxHp());
  EXPECT_FALSE(w.mover().Rb()->isKinematic);
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), w.mover().originMovementSpeed);
  w.run(0.5f);
  // Half a second at 15 units per second covers about 7.5 from z 12, so passing 15 leaves room for
  // the start.
  EXPECT_GT(w.hero->transform().position().z, 15.f);  // running again
  // The listener refers to the local `revived`, which is destroyed before the world.
  revivedChannel->RemoveListener(&revived);
}

TEST(PlayerControllerTest, KillStreaksRaiseCombos) {
  HeroWorld w;
  Recorder<ComboEnum> combos(w.asset<ComboEnumGameEvent>("Combo"));
  Recorder<std::string> defeats(w.asset<StringGameEvent>("Defeat"));
  w.startRunning();
  struct Kill {
    float at;
    int streak;
  };
  const float start = w.now();
  std::vector<int> streaks;
  // Gaps of 1.5 s carry the streak on; the last gap, from 3 to 5.5, is 2.5 s and starts it again
  // at 1.
  for (const Kill k : {Kill{0.f, 1}, Kill{1.5f, 2}, Kill{3.f, 3}, Kill{5.5f, 1}}) {
    // Waits are measured from `start`, so rounding to whole frames does not add up from kill to
    // kill.
    w.run(k.at - (w.now() - start));
    w.pc->OnSlayedOnWayEnemy();
    streaks.push_back(w.pc->CurrentStreak());
  }
  EXPECT_EQ(streaks, (std::vector<int>{1, 2, 3, 1}));
  // The fourth kill of the level has reached the "4 enemies" entry of the configuration.
  EXPECT_EQ(combos.values, (std::vector<ComboEnum>{ComboEnum::COOL, ComboEnum::DOUBLE_KILL,
                                                   ComboEnum::TRIPLE_KILL, ComboEnum::GREAT}));
  EXPECT_EQ(defeats.values, (std::vector<std::string>(4, "")));
  EXPECT_EQ(w.pc->SlayedEnemies(), 4);
}

TEST(PlayerControllerTest, FirstKillOnLevelOneIsReportedOnceEver) {
  auto save = engine::SaveDatabase::openInMemory();
  for (int run = 0; run < 2; ++run) {
    // Both worlds share one save, so the second finds that the first kill was already reported.
    // Two kills per world also show that the report is not repeated within a run.
    HeroWorld w({.realLevel = 1, .displayedLevel = 1}, save);
    w.startRunning();
    w.pc->OnSlayedOnWayEnemy();
    w.pc->OnSlayedOnWayEnemy();
    EXPECT_EQ(w.analytics->count("Behaviour_kill_enemy_first_time"), run == 0 ? 1 : 0);
  }
  // This world has a new save and plays level 2, so the missing report is due to the level and not
  // to an earlier one.
  HeroWorld later;
  later.startRunning();
  later.pc->OnSlayedOnWayEnemy();
  EXPECT_EQ(later.analytics->count("Behaviour_kill_enemy_first_time"), 0);
}

TEST(PlayerControllerTest, PowerGatesAddOrMultiply) {
  struct Case {
    EMPOWERING_TYPE type;
    int value, expected;
  };
  // From attack 20, 20 * 3 = 60 and 20 + 15 = 35. The label must show the result without waiting
  // for a frame.
  for (const Case c :
       {Case{EMPOWERING_TYPE::MULTIPLY, 3, 60}, Case{EMPOWERING_TYPE::ADD, 15, 35}}) {
    HeroWorld w;
    w.startRunning();
    w.pc->OnBeingEmpowered(c.type, c.value);
    EXPECT_EQ(w.pc->Attack(), c.expected);
    EXPECT_EQ(w.label().CurrentDisplayPower(), c.expected);
  }
}

TEST(PlayerControllerTest, TapToPlayAddsTheAttackUpgrade) {
  struct Case {
    int level, expected;
  };
  // The content's attack table: level 1 gives 3, level 2 gives 6; level 0 changes nothing.
  for (const Case c : {Case{0, 20}, Case{1, 23}, Case{2, 26}}) {
    HeroWorld w;
    // Set before the tap, because the tap is when the upgrade is read and added.
    w.asset<IntVariable>("Attack level")->SetValue(c.level);
    w.tapToPlay();
    EXPECT_EQ(w.pc->Attack(), c.expected);
    w.run(0.5f);
    EXPECT_EQ(w.label().CurrentDisplayPower(), c.expected);
    EXPECT_TRUE(w.label().IsDisplaying());
  }
}

TEST(PlayerControllerTest, HealthAndArmour) {
  HeroWorld w;
  w.startRunning();
  w.pc->ChangeCurrentHp(-0.4f);
  EXPECT_NEAR(w.pc->CurrentHp(), 0.6f, 1e-6f);
  // Health is held between 0 and the maximum of 1: 0.6 + 2 gives 1 here, and the -5 at the end
  // gives 0.
  w.pc->ChangeCurrentHp(2.f);
  EXPECT_FLOAT_EQ(w.pc->CurrentHp(), 1.f);

  w.pc->BeArmoredTemporarily(1.f);
  w.pc->BeArmoredTemporarily(0.2f);  // never shortens
  w.pc->ChangeCurrentHp(-1.f);
  EXPECT_FLOAT_EQ(w.pc->CurrentHp(), 1.f);
  // Had the 0.2 s call replaced the longer armour, it would be gone by now. The next 0.2 s pass
  // the full second.
  w.run(0.9f);
  EXPECT_TRUE(w.pc->IsArmored());
  w.run(0.2f);
  EXPECT_FALSE(w.pc->IsArmored());
  w.pc->ChangeCurrentHp(-5.f);
  EXPECT_FLOAT_EQ(w.pc->CurrentHp(), 0.f);
}

TEST(PlayerControllerTest, MushroomChaosFormLastsItsDuration) {
  HeroWorld w;
  int transforms = 0;
  auto channel = w.asset<GameEvent>("Transforming");
  channel->AddListener(&transforms, [&transforms] { ++transforms; });
  w.startRunning();
  auto* box = w.hero->transform().find("Collectible Attractive Box");
  ASSERT_NE(box, nullptr);
  w.gm->OnPlayerCollectedMushroom(3.f, 1.5f);
  EXPECT_TRUE(w.pc->IsInChaosForm());
  EXPECT_TRUE(box->gameObject().activeSelf());
  EXPECT_TRUE(w.animator().IsInChaosForm());
  // 15 * 1.5 = 22.5; the speed must be back at 15 when the form ends, even after a second
  // mushroom.
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 22.5f);
  w.run(0.8f);
  auto& model = w.animator().selfAnimator->transform();
  EXPECT_GT(model.localScale().x, w.pc->CurrentScale() + 0.01f);  // swollen

  // A second mushroom two seconds in lasts its own three seconds.
  w.run(1.2f);
  w.gm->OnPlayerCollectedMushroom(3.f, 1.5f);
  // Four seconds after the first mushroom, whose own end at 3 s must not cut the form short. The
  // second, taken at 2 s, lasts until 5 s, and the next run stops at 5.1 s.
  w.run(2.f);
  EXPECT_TRUE(w.pc->IsInChaosForm());
  w.run(1.1f);
  EXPECT_FALSE(w.pc->IsInChaosForm());
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 15.f);
  EXPECT_EQ(transforms, 3);  // in, in again, out once
  // The form has ended, but the model needs time to shrink back to the scale its power gives.
  w.run(1.f);
  EXPECT_NEAR(model.localScale().x, w.pc->CurrentScale(), 1e-3f);
  channel->RemoveListener(&transforms);
}

}  // namespace
