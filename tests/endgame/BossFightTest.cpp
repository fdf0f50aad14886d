/*
 * Plays the boss fight in EndgameWorld, with a fresh world for each case, where displayed level 2
 * brings the usual boss and level 4 the treasure chest. Tests that need a running fight call
 * reachTheFight, then change the health of either side directly and step a frame so that the
 * result is decided. The helpers are wrapped in ASSERT_NO_FATAL_FAILURE because a failed ASSERT
 * inside a helper only leaves the helper, and the test would go on without a fight.
 */
#include <gtest/gtest.h>

#include "EndgameWorld.h"
#include "player/PlayerStriker.h"

namespace {

TEST(BossFightTest, TheBossIsMadeFromItsTemplatesForTheFinale) {
  struct Case {
    int level;
    BOSS_TYPE type;
    const char* spawn;
    float scale;
  };
  for (const Case c : {Case{2, BOSS_TYPE::USUAL_BOSS, "Boss Spawn", 1.25f},
                       Case{4, BOSS_TYPE::TREASURE_BOSS, "Treasure Spawn", 1.3f}}) {
    SCOPED_TRACE(c.level);
    EndgameWorld world(c.level);
    auto& boss = *world.boss;
    ASSERT_NE(boss.BossController(), nullptr);
    EXPECT_EQ(boss.BossType(), c.type);
    EXPECT_EQ(boss.BossController()->transform().parent(), &boss.transform());
    EXPECT_FLOAT_EQ(boss.BossController()->transform().localScale().x, c.scale);
    EXPECT_NEAR(
        glm::distance(boss.transform().position(), world.object(c.spawn)->transform().position()),
        0.f, 1e-4f);
    // Turned to face the hero down the track.
    EXPECT_NEAR(glm::dot(boss.BossController()->transform().forward(), glm::vec3(0, 0, -1)), 1.f,
                1e-4f);
    // Comparing the two truth values checks both directions: the chest must have the effect and
    // the usual boss must not.
    EXPECT_EQ(c.type == BOSS_TYPE::TREASURE_BOSS,
              boss.BossController()->TreasureBossVfx() != nullptr);
  }
}

TEST(BossFightTest, TheUsualBossRoarsJumpsDownAndMayStrike) {
  EndgameWorld world(2);
  ASSERT_NO_FATAL_FAILURE(world.reachTheBossArea());
  auto& boss = *world.boss;
  auto* animator = boss.BossController()->selfAnimator.get();
  EXPECT_FLOAT_EQ(boss.MaxHp(), 3.f);  // the striker's hit count
  EXPECT_FLOAT_EQ(boss.CurrentHp(), 3.f);
  // The waits add up from the battle cry: the roar is checked at 2.02 s, the jump at 5.10 s, the
  // landing at 6.26 s and the readiness to strike at 8.74 s. Lengthening one step of the intro
  // shifts the checks after it.
  world.w.run(2.02f);
  EXPECT_EQ(animator->currentStateName(), "Boss Scaring");
  EXPECT_EQ(world.played("boss_roar"), 1);
  // Each wait ends at the first frame past it, so the steps drift by a frame or so.
  world.w.run(3.08f);
  EXPECT_EQ(animator->currentStateName(), "Boss Jumping Down");
  EXPECT_FALSE(boss.Strikable());
  world.w.run(1.16f);  // the one-second jump has landed on the stand
  EXPECT_NEAR(glm::distance(boss.transform().position(),
                            world.object("Boss Stand")->transform().position()),
              0.f, 1e-3f);
  EXPECT_FALSE(boss.Strikable());
  world.w.run(2.48f);
  EXPECT_TRUE(boss.Strikable());
}

// Three blows of a boss no stronger than the hero take his three health points; a fourth attack
// never starts. A stronger boss knocks him out with the first.
TEST(BossFightTest, BlowCountsAndAttackComparisons) {
  struct Case {
    float bossAttack;
    int blows;
    float heroHpAfterFirst;
    bool deadAfterFirst;
  };
  for (const Case c : {Case{1.f, 3, 2.f, false}, Case{20.f, 3, 2.f, false},  // equal is not above
                       Case{21.f, 1, 0.f, true}}) {
    SCOPED_TRACE(c.bossAttack);
    EndgameWorld world(2);
    world.boss->Attack = c.bossAttack;
    ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
    auto& pc = *world.w.pc;
    // The cases hang on this 20. Boss attacks of 1 and 20 are not above it and cost one health
    // point of three, while 21 is above it and costs all three.
    ASSERT_EQ(pc.Attack(), 20);
    world.bossBlowLands();
    world.w.step();
    EXPECT_FLOAT_EQ(pc.CurrentHp(), c.heroHpAfterFirst);
    EXPECT_EQ(pc.IsDead(), c.deadAfterFirst);
    EXPECT_EQ(world.boss->DoneHitsCount(), 1);
    EXPECT_TRUE(world.boss->Strikable());
    EXPECT_GT(world.boss->NextAttackTime(), world.w.now() + 1.9f);  // the cool-down
    if (c.deadAfterFirst) {
      EXPECT_EQ(world.w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_PERMA);
      continue;
    }
    // The boss's own loop lands the other blows, then stops.
    for (int i = 0; i < 60 * 12 && !pc.IsDead(); ++i) world.w.step();
    // The loop above gives up after 720 frames, so a boss that stops striking fails here instead
    // of hanging the test.
    EXPECT_TRUE(pc.IsDead());
    EXPECT_EQ(world.boss->DoneHitsCount(), c.blows);
    world.w.run(4.f);
    EXPECT_EQ(world.boss->DoneHitsCount(), c.blows);
    EXPECT_EQ(world.w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_PERMA);
    EXPECT_EQ(world.w.cams->CurrentCamera(), TARGET_CAMERA::ENDGAME_LOSING_CAMERA);
  }
}

TEST(BossFightTest, APerfectStrikeCutsTheAttackAndItsBlowDoesNotLand) {
  EndgameWorld world(2);
  ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
  auto& boss = *world.boss;
  auto* animator = boss.BossController()->selfAnimator.get();
  // Wait for the boss to wind up an attack.
  for (int i = 0; i < 400 && boss.Strikable() == false; ++i) world.w.step();
  // Strikable is false both before the boss is ready and during an attack, so the loop above first
  // waits for true and this one for the fall back to false, which marks an attack. Each stops
  // after 400 frames, and the asserts below catch a boss that never began.
  for (int i = 0; i < 400 && boss.Strikable(); ++i) world.w.step();
  ASSERT_FALSE(boss.Strikable());
  // rfind with position 0 can match only at the start, so this accepts any state whose name begins
  // with Attack.
  ASSERT_TRUE(animator->currentStateName().rfind("Attack", 0) == 0) << animator->currentStateName();
  // A full gauge: the tap is a perfect strike; the hero is armoured while it lasts.
  world.w.striker().SetCurrentPowValue(100.f);
  world.w.tap();
  EXPECT_TRUE(world.w.pc->IsArmored());
  EXPECT_EQ(animator->currentStateName(), "Idle");
  world.bossBlowLands();  // were the event still to come, it would change nothing
  EXPECT_EQ(boss.DoneHitsCount(), 0);
  EXPECT_FLOAT_EQ(world.w.pc->CurrentHp(), 3.f);
  EXPECT_FALSE(boss.Strikable());  // no attack until the hero's blow lands
  // Waiting does not make the boss ready again; the hero's blow, delivered by hand below, does.
  world.w.run(0.6f);
  EXPECT_FALSE(boss.Strikable());
  // The change is a share of full health, not points: of the usual boss's 3 points, -1/3 takes
  // one.
  boss.OnBeingHitByPlayer(-1.f / 3.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
  EXPECT_TRUE(boss.Strikable());
  EXPECT_GE(boss.NextAttackTime(), world.w.now() + boss.beHittedAnimDuration - 1e-4f);
}

TEST(BossFightTest, TheTreasureOnlyTakesBlowsAndNeverGoesBelowNothing) {
  EndgameWorld world(4);
  ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
  auto& boss = *world.boss;
  // The fight starts 3.5 s + 0.8 s after the trigger for a chest.
  EXPECT_NEAR(world.w.now() - world.triggerTime, 4.3f, 0.05f);
  world.w.run(10.f);
  EXPECT_EQ(boss.DoneHitsCount(), 0);
  EXPECT_FALSE(boss.Strikable());
  EXPECT_FLOAT_EQ(world.w.pc->CurrentHp(), 3.f);
  EXPECT_TRUE(world.w.gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING));
  boss.OnBeingHitByPlayer(-1.f / 3.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
  EXPECT_EQ(boss.BossController()->selfAnimator->currentStateName(), "Treasure Be Hitted");
  // After the first blow two thirds are left, so -5 asks for far more than there is and tests the
  // lower bound.
  boss.OnBeingHitByPlayer(-5.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
  EXPECT_FLOAT_EQ(boss.CurrentHp(), 0.f);  // exactly nothing, not below
  // The blow changes the health at once, but the death and the new mode are read only after a
  // frame has run.
  world.w.step();
  EXPECT_TRUE(boss.IsDead());
  EXPECT_TRUE(world.w.gm->IsIngameIn(INGAME_MODE::ENDGAME_AFTER_FIGHTING));
  EXPECT_EQ(boss.BossController()->selfAnimator->currentStateName(), "Treasure Openning");
}

TEST(BossFightTest, ABossDeathWinsOverAHeroDeathInTheSameFrame) {
  EndgameWorld world(2);
  ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
  world.boss->OnBeingHitByPlayer(-1.f, USUAL_BOSS_VULNERABLE_PART::CENTER_BODY);
  // Both sides are brought to nothing before the step, so one frame has to settle two deaths. The
  // boss's must count, which keeps the game state at INGAME instead of the losing menu.
  world.w.pc->ChangeCurrentHp(-1.f);
  world.w.step();
  EXPECT_TRUE(world.boss->IsDead());
  EXPECT_EQ(world.w.gm->CurrentGameState(), GAME_STATE::INGAME);
  EXPECT_EQ(world.w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_AFTER_FIGHTING);
}

TEST(BossFightTest, TheFightPanelShowsBothBarsTheGaugeAndTheRightIcon) {
  struct Case {
    int level;
    bool treasure;
  };
  for (const Case c : {Case{2, false}, Case{4, true}}) {
    SCOPED_TRACE(c.level);
    EndgameWorld world(c.level);
    // The HUD hands the panel out as a base type; the cast reaches the bars and icons, and gives
    // null if another kind of panel is registered.
    auto* canvas = dynamic_cast<EndgameFightingCanvas*>(
        Runner::Core::UI::HudManager::Instance()->EndgameFightingCanvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->panel->activeSelf());
    ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
    EXPECT_TRUE(canvas->panel->activeSelf());
    EXPECT_EQ(canvas->iconTreasure->activeSelf(), c.treasure);
    EXPECT_EQ(canvas->iconBoss->activeSelf(), !c.treasure);
    world.boss->OnBeingHitByPlayer(-1.f / 3.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
    world.w.pc->ChangeCurrentHp(-1.f / 3.f);
    world.w.striker().SetCurrentPowValue(50.f);
    world.w.step();
    EXPECT_NEAR(canvas->currentBossHP->fillAmount(), 2.f / 3.f, 1e-4f);
    EXPECT_NEAR(canvas->currentPlayerHP->fillAmount(), 2.f / 3.f, 1e-4f);
    EXPECT_NEAR(canvas->currentPow->fillAmount(), 0.5f, 0.02f);  // less a frame's drain
    world.boss->OnBeingHitByPlayer(-1.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
    world.w.step();
    EXPECT_FALSE(canvas->panel->activeSelf());  // closed with the fight
  }
}

TEST(BossFightTest, ANewLevelsPanelAndMeterTakeOverFromTheLastOnes) {
  EndgameWorld world(2);
  auto& hud = *Runner::Core::UI::HudManager::Instance();
  // Kept only to be compared by address after the reload, not to be read through.
  auto* first = hud.EndgameFightingCanvas();
  auto* firstMeter = hud.BossHighStrikerMeter();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(firstMeter, nullptr);
  ASSERT_NE(world.w.loadScene("Test Level"), nullptr);
  world.w.step();
  EXPECT_NE(hud.EndgameFightingCanvas(), nullptr);
  EXPECT_NE(hud.EndgameFightingCanvas(), first);
  EXPECT_NE(hud.BossHighStrikerMeter(), firstMeter);
  // A panel of the HUD's own (persistent) is kept.
  auto& own = world.w.engine.scenes().activeScene()->createObject("HUD Panel");
  // Marked before the next load, as otherwise the object would go with its scene and the HUD would
  // have no panel of its own to keep.
  world.w.engine.dontDestroyOnLoad(own);
  hud.endgameFightingCanvas = own.addComponent<EndgameFightingCanvas>().ref();
  ASSERT_NE(world.w.loadScene("Test Level"), nullptr);
  world.w.step();
  EXPECT_EQ(hud.endgameFightingCanvas.get(), own.getComponent<EndgameFightingCanvas>());
}

TEST(BossFightTest, SlashesPlayTheirPartsEffectAndAPerfectOneEvery) {
  EndgameWorld world(2);
  auto& fx = world.boss->BossController()->beingHitFx;
  // Asserted before indexing. The effects follow the body parts, the lower body being index 2, so
  // an ordinary slash there must leave index 0 off.
  ASSERT_EQ(fx.size(), 3u);
  world.boss->ShowSlashedVFX(false, USUAL_BOSS_VULNERABLE_PART::LOWER_BODY);
  EXPECT_FALSE(fx[0]->activeSelf());
  EXPECT_TRUE(fx[2]->activeSelf());
  world.boss->ShowSlashedVFX(true, USUAL_BOSS_VULNERABLE_PART::LOWER_BODY);
  for (auto& f : fx) EXPECT_TRUE(f->activeSelf());
}

}  // namespace
