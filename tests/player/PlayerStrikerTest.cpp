/*
 * Checks the hero's two ways of fighting: against enemies on the track and against the boss at the
 * end. TestEnemy stands in for a track enemy and records the attack it is met with. Arena builds
 * the director and boss, and enterFight() brings the game into the fight with a gauge that gains
 * and drains at fixed rates. The tests then tap, set the gauge or report blows directly, and read
 * back the boss's health, the strike lock and the animation speed. The arena must exist before
 * enterFight() is called, since that drives its director.
 */
#include "endgame/BossContainer.h"
#include "endgame/EndgameHandler.h"
#include "engine/physics_scene/BoxCollider.h"
#include "player/HeroWorld.h"
#include "player/IOnWayEnemy.h"

namespace {

// Stands on the track like an enemy: counts the fights it is asked into.
struct TestEnemy : engine::Component, IOnWayEnemy {
  int attack = 30;
  // One entry per fight, holding the attack value received. Comparing the whole list checks both
  // the value and that the enemy was met exactly once.
  std::vector<int> touchedWith;
  int Attack() const override { return attack; }
  bool IsDead() const override { return false; }
  void OnTouchedPlayer(int heroAttack) override {
    touchedWith.push_back(heroAttack);
    // Without this the hero, stalled inside the box, could touch the same enemy again.
    if (auto* c = getComponent<engine::BoxCollider>()) c->setEnabled(false);  // one fight per enemy
  }
};

TestEnemy& addEnemy(HeroWorld& w, int attack, glm::vec3 at) {
  auto& o = w.engine.scenes().activeScene()->createObject("Enemy");
  o.setTag("On Way Enemy");
  o.transform().setPosition(at);
  auto& box = o.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {1.f, 2.f, 1.f};
  // The centre lies 1 above the object's origin and the height is 2, so the box stands on the
  // ground and reaches from y 0 to y 2.
  box.center = {0.f, 1.f, 0.f};
  auto& e = o.addComponent<TestEnemy>();
  e.attack = attack;
  return e;
}

TEST(PlayerStrikerTest, FightsOnTheWayTakeTheEnemysAttackFromTheHeros) {
  struct Case {
    int hero, enemy;
    float duration;
    int left, gold;
    bool dies;
  };
  // The duration is held between 0.5 and 1.5 s: for an enemy of 5 the formula gives 0.375 and for
  // one of 80 it gives 2.25. The gold is a tenth of the enemy's attack, rounded down, so 5 pays
  // nothing. A hero who dies earns none.
  const Case cases[] = {
      {40, 30, 1.0f, 10, 3, false},  // 0.5 + 1.0 x (30 - 10) / 40
      {30, 30, 1.0f, 0, 0, true},    // ties lose
      {20, 5, 0.5f, 15, 0, false},
      {100, 80, 1.5f, 20, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " vs " + std::to_string(c.enemy));
    HeroWorld w;
    w.pc->SetAttack(c.hero);
    w.startRunning();
    const int goldBefore = w.asset<IntVariable>("Gold collected in the level")->Value();
    // Placed far ahead, so the hero does not run into it by himself. The contact is reported by
    // hand in the next line, which makes the start of the fight exact.
    auto& enemy = addEnemy(w, c.enemy, {0.f, 0.f, 60.f});
    w.striker().OnHitBoxCollided(enemy, enemy.transform().position());
    EXPECT_EQ(enemy.touchedWith, std::vector<int>{c.hero});
    EXPECT_NEAR(w.striker().OnWayFightingSceneDuration(), c.duration, 1e-5f);
    EXPECT_TRUE(w.striker().IsFightingOnWay());
    EXPECT_TRUE(w.mover().IsRunningStalled());
    EXPECT_TRUE(w.mover().IsInputLocked());
    // The enemy's attack is taken off at the start of the fight. The death, or the slain enemy and
    // the gold, is checked only after the fight has run out.
    EXPECT_EQ(w.pc->Attack(), c.left);
    w.run(c.duration - 0.05f);
    EXPECT_TRUE(w.striker().IsFightingOnWay());
    w.run(0.1f);
    EXPECT_FALSE(w.striker().IsFightingOnWay());
    w.step();
    EXPECT_EQ(w.pc->IsDead(), c.dies);
    EXPECT_EQ(w.pc->SlayedEnemies(), c.dies ? 0 : 1);
    EXPECT_EQ(w.asset<IntVariable>("Gold collected in the level")->Value() - goldBefore, c.gold);
  }
}

TEST(PlayerStrikerTest, RunningIntoAnEnemyStartsTheFight) {
  HeroWorld w;
  w.pc->SetAttack(40);
  auto& enemy = addEnemy(w, 30, {0.f, 0.f, 10.f});
  w.startRunning();
  w.run(1.f);
  ASSERT_EQ(enemy.touchedWith, std::vector<int>{40});
  EXPECT_TRUE(w.striker().IsFightingOnWay());
  // Read while the fight is on. Half a second of running would cover about 7.5 units, so a
  // difference below 0.05 proves the stall.
  const float z = w.hero->transform().position().z;
  w.run(0.5f);
  EXPECT_NEAR(w.hero->transform().position().z, z, 0.05f);  // stalled while fighting
  w.run(1.f);
  EXPECT_FALSE(w.striker().IsFightingOnWay());
  EXPECT_EQ(w.pc->Attack(), 10);
}

TEST(PlayerStrikerTest, InChaosFormEnemiesAreSweptAway) {
  HeroWorld w;
  w.startRunning();
  w.pc->OnCollectedMushroom(5.f, 1.5f);
  auto& enemy = addEnemy(w, 80, {0.f, 0.f, 60.f});
  w.striker().OnHitBoxCollided(enemy, enemy.transform().position());
  // The enemy is met with -1000 in place of the hero's attack. No fight begins, and the hero keeps
  // his 20 although the enemy has 80.
  EXPECT_EQ(enemy.touchedWith, std::vector<int>{-1000});
  EXPECT_FALSE(w.striker().IsFightingOnWay());
  EXPECT_EQ(w.pc->Attack(), 20);
}

// The endgame area: a director with a boss container, registered as in a level.
struct Arena {
  EndgameHandler* director = nullptr;
  BossContainer* boss = nullptr;
  explicit Arena(HeroWorld& w, BOSS_TYPE type = BOSS_TYPE::USUAL_BOSS) {
    auto& scene = *w.engine.scenes().activeScene();
    auto& root = scene.createObject("Endgame");
    // Kept inactive until the boss and the stand places are assigned, so the director starts with
    // its references in place.
    root.setActive(false);
    director = &root.addComponent<EndgameHandler>();
    auto& bossObj = scene.createObject("Boss Container", &root.transform());
    boss = &bossObj.addComponent<BossContainer>();
    boss->usualBossTemplates = boss->treasureBossTemplates = {codeBossTemplate(type)};
    director->bossContainer = boss->ref<BossContainer>();
    // Each tuple holds a pointer to one of the director's fields, so writing through it stores the
    // new place in the director itself.
    for (auto [field, name, z] :
         {std::tuple{&director->playerStandPos, "Stand", 120.f},
          std::tuple{&director->playerFightingTreasureStandPos, "Treasure Stand", 121.f}}) {
      auto& p = scene.createObject(name, &root.transform());
      p.transform().setPosition({0.f, 0.f, z});
      *field = p.ref();
    }
    root.setActive(true);
  }
};

// Puts the game in the fight with the gauge's gain and drain fixed.
void enterFight(HeroWorld& w, Arena& arena, float gainPerTap, float drainPerSecond) {
  // The order matters: the hero runs, the curves are replaced, the director starts the endgame,
  // and only then do the battle cry and the fight follow. A curve with the same value at both ends
  // is constant, so the gain and drain do not depend on how long the fight has lasted.
  w.startRunning();
  w.striker().powIncreasingPerTapCurve =
      ContentCurve(engine::tween::AnimationCurve::linear(0, gainPerTap, 10, gainPerTap));
  w.striker().powDecreasingSpeedCurve =
      ContentCurve(engine::tween::AnimationCurve::linear(0, drainPerSecond, 10, drainPerSecond));
  arena.director->OnEndgameTriggering();
  w.striker().StartEndgameBattleCry();
  w.gm->SetCurrentIngameMode(INGAME_MODE::ENDGAME_FIGHTING);
  w.striker().StartEndgameFighting();
  w.step();
}

TEST(PlayerStrikerTest, ATapOnAFullGaugeIsAPerfectStrike) {
  struct Case {
    float gauge;
    bool perfect;
  };
  // The tap adds 10 first and the sum decides: 99.6 counts as full, 99.4 does not. A gauge a
  // little under 100 is therefore enough for a perfect strike.
  for (const Case c : {Case{89.6f, true}, Case{89.4f, false}}) {
    SCOPED_TRACE(c.gauge + 10.f);
    HeroWorld w;
    Arena arena(w);
    enterFight(w, arena, 10.f, 0.f);
    w.striker().SetCurrentPowValue(c.gauge);
    w.tap();
    EXPECT_FALSE(w.striker().EndgameStrikable());
    if (c.perfect) {
      // A perfect strike uses up the whole gauge, armours the hero and locks further input. A
      // usual one keeps the gain and picks one of two attacks.
      EXPECT_FLOAT_EQ(w.striker().CurrentPowValue(), 0.f);
      EXPECT_TRUE(w.pc->IsArmored());
      EXPECT_TRUE(w.striker().EndgameInputLocked());
    } else {
      EXPECT_NEAR(w.striker().CurrentPowValue(), c.gauge + 10.f, 1e-4f);
      EXPECT_FALSE(w.pc->IsArmored());
      const auto& anim = w.animator().LastRequestedAnimation();
      EXPECT_TRUE(anim == "Attack3" || anim == "Attack4") << anim;
    }
  }
}

TEST(PlayerStrikerTest, TheGaugeSetsTheStrikingSpeed) {
  struct Case {
    float gauge, timePerAttack, multiplier;
  };
  // The time per attack falls evenly from 1.5 s on an empty gauge to 0.35 s on a full one. Half
  // full gives 1.5 - 0.5 x 1.15 = 0.925 s. The multiplier fits the 0.75 s clip into that time.
  for (const Case c : {Case{100.f, 0.35f, 0.75f / 0.35f}, Case{0.f, 1.5f, 0.5f},
                       Case{50.f, 0.925f, 0.75f / 0.925f}}) {
    HeroWorld w;
    Arena arena(w);
    enterFight(w, arena, 10.f, 0.f);
    w.striker().SetCurrentPowValue(c.gauge);
    w.step();
    EXPECT_NEAR(w.striker().CurrentEndgameTimePerAttack(), c.timePerAttack, 1e-5f);
    EXPECT_NEAR(w.striker().EndgameAttackAnimMultiplier(), c.multiplier, 1e-5f);
    EXPECT_NEAR(w.animator().StrikingAnimationMultiplier(), c.multiplier, 1e-5f);
  }
}

TEST(PlayerStrikerTest, TheGaugeDrainsOverTime) {
  HeroWorld w;
  Arena arena(w);
  enterFight(w, arena, 10.f, 20.f);
  w.striker().SetCurrentPowValue(50.f);
  w.run(1.f);
  EXPECT_NEAR(w.striker().CurrentPowValue(), 30.f, 0.5f);
  // Two more seconds would take 40 from the remaining 30, so the gauge must stop at zero and not
  // go negative.
  w.run(2.f);
  EXPECT_FLOAT_EQ(w.striker().CurrentPowValue(), 0.f);
}

TEST(PlayerStrikerTest, BlowsHurtTheBossAndStrikingIsReleasedAfterThem) {
  HeroWorld w;
  Arena arena(w);
  enterFight(w, arena, 10.f, 0.f);
  ASSERT_FLOAT_EQ(arena.boss->MaxHp(), 3.f);
  w.tap();
  ASSERT_FALSE(w.striker().EndgameStrikable());
  // The blow is reported directly rather than by the animation, so the release time counts from
  // this line. Striking is still blocked after 0.1 s and free again by 0.24 s.
  w.striker().OnUsualStrikedVsBoss(false, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
  EXPECT_FLOAT_EQ(arena.boss->CurrentHp(), 2.f);
  w.run(0.1f);
  EXPECT_FALSE(w.striker().EndgameStrikable());
  w.run(0.14f);
  EXPECT_TRUE(w.striker().EndgameStrikable());

  // Hit by the boss: striking waits for the hit reaction (0.4 s), never less.
  w.pc->OnBeingHitByBoss();
  EXPECT_FALSE(w.striker().EndgameStrikable());
  // Asks for a release after 0.1 s, which must not shorten the 0.4 s already set by the hit.
  w.striker().ReleaseEndgameStrikability(0.1f);
  w.run(0.3f);
  EXPECT_FALSE(w.striker().EndgameStrikable());
  w.run(0.14f);
  EXPECT_TRUE(w.striker().EndgameStrikable());

  // The killing perfect blow slows the game down for 0.4 s of game time.
  w.striker().OnUsualStrikedVsBoss(true, USUAL_BOSS_VULNERABLE_PART::CENTER_BODY);
  EXPECT_FLOAT_EQ(arena.boss->CurrentHp(), 0.f);
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 0.3f);
  EXPECT_GT(w.cams->ShakeAmplitude(TARGET_CAMERA::NORMAL_CAMERA), 5.5f);  // the medium shake
  // The runs count unscaled time. At a time scale of 0.3, 0.4 s of game time lasts about 1.33 s,
  // so the slowdown is still on after 1.2 s and over after 1.4 s.
  w.run(1.2f);
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 0.3f);
  w.run(0.2f);
  EXPECT_FLOAT_EQ(w.engine.time().timeScale(), 1.f);
}

TEST(PlayerStrikerTest, TheFirstTapOnABossOfLevelOneIsReportedOnceEver) {
  // One save is shared by both runs, while each run builds its own world. The second run must find
  // the first tap already recorded and report nothing; the second tap within a run checks the same
  // inside one session.
  auto save = engine::SaveDatabase::openInMemory();
  for (int run = 0; run < 2; ++run) {
    HeroWorld w({.realLevel = 1, .displayedLevel = 1}, save);
    Arena arena(w);
    enterFight(w, arena, 10.f, 0.f);
    w.tap();
    w.tap();
    EXPECT_EQ(w.analytics->count("Behaviour_hit_boss_area_first_time"), run == 0 ? 1 : 0);
  }
}

TEST(PlayerStrikerTest, AbsorbedAttackPopUpsShowWhileALabelIsFree) {
  HeroWorld w;
  w.startRunning();
  auto& popups = w.label().absorbedAttackText;
  ASSERT_EQ(popups.size(), 3u);
  // Five gains arrive for three labels. The two that find none free are dropped without disturbing
  // those already shown, and after 1.1 s the three have gone again.
  for (int i = 0; i < 5; ++i) w.label().OnAbsorbingAttack(10 + i);
  int shown = 0;
  for (auto& p : popups) shown += p->activeSelf();
  EXPECT_EQ(shown, 3);
  w.run(1.1f);
  shown = 0;
  for (auto& p : popups) shown += p->activeSelf();
  EXPECT_EQ(shown, 0);
}

}  // namespace
