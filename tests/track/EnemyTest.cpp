/*
 * Plays fights between the hero and a single enemy on the track. The fixture sets both powers,
 * then the hero runs until the physics starts the fight, after which the tests follow the label,
 * the enemy's state and its flight frame by frame. The enemy's attack field changes as soon as the
 * fight starts, while label and death follow over the fight scene, so the two must be read at
 * different moments.
 */
#include <vector>

#include "track/EnemyCanvas.h"
#include "track/OnWayEnemyCollider.h"
#include "track/OnWayEnemyController.h"
#include "track/TrackWorld.h"

namespace {

struct Fight {
  TrackWorld w;
  OnWayEnemyController* enemy = nullptr;

  // Both powers are set before the first frame, so the label already starts from the given value.
  // The hero does not run until a test calls startRunning.
  Fight(int heroAttack, int enemyAttack, float enemyZ = 12.f) {
    enemy = &w.spawnWith<OnWayEnemyController>("On Way Enemy", {0.f, 0.f, enemyZ});
    enemy->attack = enemyAttack;
    w.pc->SetAttack(heroAttack);
    w.step();
  }
  EnemyCanvas& label() { return *enemy->enemyCanvas; }
  engine::Collider& body() { return *enemy->onWayEnemyCollider->SelfCollider(); }
  // Runs until the hero's striker has started the fight (through the physics: the hero's hit
  // box meets the enemy's body collider).
  bool runIntoIt(float limit = 3.f) {
    // Ends on a fight, on the enemy's death or at the limit. Death counts as success because a
    // hero in chaos form kills without a lasting fight; false means there was no contact in time.
    const float t0 = w.now();
    while (!w.striker().IsFightingOnWay() && !enemy->IsDead() && w.now() - t0 < limit) w.step();
    return w.striker().IsFightingOnWay() || enemy->IsDead();
  }
};

TEST(EnemyTest, TheLabelShowsThePowerFromTheStart) {
  Fight f(20, 27);
  EXPECT_EQ(f.label().CurrentDisplayPower(), 27);
  EXPECT_EQ(f.label().powerText->text, "27");
  EXPECT_TRUE(f.body().gameObject().compareTag("On Way Enemy"));
}

TEST(EnemyTest, ABeatenEnemyCountsDownThenIsKickedFarAheadAndVanishes) {
  Fight f(30, 20);
  f.w.startRunning();
  ASSERT_TRUE(f.runIntoIt());
  const float scene = f.w.striker().OnWayFightingSceneDuration();
  // The powers are 30 against 20 and the weaker one sets the length, its part above 10 adding to
  // the base of 0.5 s.
  EXPECT_NEAR(scene, 0.75f, 1e-5f);  // the weaker side's 20: 0.5 + 1.0 x 10 / 40
  EXPECT_FALSE(f.body().enabled());
  // The field drops to 0 at once, although the label still has to count down from 20.
  EXPECT_EQ(f.enemy->attack, 0);
  const glm::vec3 from = f.enemy->transform().position();
  std::vector<int> shown;
  const float t0 = f.w.now();
  // Stops 0.03 s short of the end, so the enemy is still alive in each sampled frame.
  while (f.w.now() - t0 < scene - 0.03f) {
    f.w.step();
    shown.push_back(f.label().CurrentDisplayPower());
    EXPECT_FALSE(f.enemy->IsDead());
  }
  ASSERT_FALSE(shown.empty());
  // Sorted when read backwards means never rising when read forwards; equal neighbours are
  // allowed.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));  // counting down
  EXPECT_GT(shown.front(), 15);
  EXPECT_LT(shown.back(), 5);
  // Bridges the 0.03 s left out above and passes the end of the scene.
  f.w.run(0.06f);
  EXPECT_TRUE(f.enemy->IsDead());
  EXPECT_EQ(f.label().CurrentDisplayPower(), 0);
  EXPECT_EQ(f.label().powerText->text, "0");
  EXPECT_TRUE(f.enemy->trailEnemy->gameObject().activeSelf());
  EXPECT_EQ(ParticlesPooling::pooling()["Gold Burst FX"].size(), 1u);

  // The kick: 1 s along an arc to 30-40 ahead and up to 6 aside, shrinking to nothing.
  float highest = from.y;
  const float k0 = f.w.now();
  // Samples the height up to just before the flight ends; the short run afterwards carries it past
  // one second.
  while (f.w.now() - k0 < 0.98f) {
    f.w.step();
    highest = std::max(highest, f.enemy->transform().position().y);
  }
  // The slack of 0.1 allows for frames that fall on either side of the highest point.
  EXPECT_GE(highest, from.y + 3.f - 0.1f);
  f.w.run(0.05f);
  const glm::vec3 to = f.enemy->transform().position();
  EXPECT_GE(to.z - from.z, 30.f);
  EXPECT_LE(to.z - from.z, 40.f);
  EXPECT_LE(std::abs(to.x - from.x), 6.f);
  EXPECT_NEAR(to.y, from.y, 1e-3f);
  EXPECT_FALSE(f.enemy->gameObject().activeSelf());
  // The hero won: the kill counts and the gold is the enemy's attack / 10.
  EXPECT_EQ(f.w.pc->Attack(), 10);
  // The hero's 30 less the enemy's 20 leaves the 10 checked above.
  EXPECT_EQ(f.w.pc->SlayedEnemies(), 1);
}

TEST(EnemyTest, AStrongerEnemyKeepsItsRestAndSwingsEverySevenTenths) {
  Fight f(10, 25);
  f.w.startRunning();
  ASSERT_TRUE(f.runIntoIt());
  // The difference remains: 25 - 10 = 15, again written before the scene is over.
  EXPECT_EQ(f.enemy->attack, 15);
  EXPECT_TRUE(f.enemy->IsFightingOnWay());
  EXPECT_EQ(f.enemy->enemyAnimator->currentStateName(), "Attacking");
  // Seeded with the first scheduled time and extended only when that changes. A single entry at
  // the end means that 0.45 s is too short for another swing.
  std::vector<float> swings{f.enemy->NextStrikableTime()};
  const float t0 = f.w.now();
  while (f.w.now() - t0 < 0.45f) {  // the fight scene lasts 0.5 s, then the hero dies
    f.w.step();
    if (f.enemy->NextStrikableTime() != swings.back())
      swings.push_back(f.enemy->NextStrikableTime());
  }
  EXPECT_EQ(swings.size(), 1u);
  // Brings the total to 0.85 s, past the 0.5 s scene that ends with the hero's death.
  f.w.run(0.4f);
  EXPECT_TRUE(f.w.pc->IsDead());
  EXPECT_FALSE(f.enemy->IsFightingOnWay());  // the hero's death ends it
  EXPECT_FALSE(f.enemy->IsDead());
  EXPECT_EQ(f.label().CurrentDisplayPower(), 15);
  EXPECT_FALSE(f.body().enabled());
  // The revive lets the hero fight it again.
  f.w.asset<GameEvent>("Player revived")->Raise();
  EXPECT_TRUE(f.body().enabled());
}

TEST(EnemyTest, ItSwingsAgainEachTimePerStrikeWhileTheFightLasts) {
  Fight f(10, 25);
  f.w.startRunning();
  // Called directly so that the hero's own side of the fight, which would end in its death after
  // 0.5 s, does not cut the swings short.
  f.enemy->OnTouchedPlayer(0);  // the hero stands on; the enemy swings on its own clock
  const float first = f.enemy->NextStrikableTime();
  f.w.run(0.71f);
  EXPECT_NEAR(f.enemy->NextStrikableTime(), first + 0.7f, 0.03f);
  // The second tolerance is wider, as each swing can slip by up to a frame and the slips add up.
  f.w.run(0.72f);
  EXPECT_NEAR(f.enemy->NextStrikableTime(), first + 1.4f, 0.05f);
}

// With 20 against 40 the hero would lose a normal fight, so its survival here comes from the chaos
// form.
TEST(EnemyTest, InChaosFormTheEnemyIsKickedAwayAtOnceWithItsLabelUnchanged) {
  Fight f(20, 40);
  f.w.startRunning();
  f.w.enterChaosForm();
  ASSERT_TRUE(f.runIntoIt());
  f.w.step();
  EXPECT_TRUE(f.enemy->IsDead());
  EXPECT_EQ(f.enemy->attack, 40);
  EXPECT_EQ(f.label().CurrentDisplayPower(), 40);
  EXPECT_FALSE(f.w.pc->IsDead());
}

TEST(EnemyTest, ASecondContactWithItsColliderOffStartsNothing) {
  Fight f(60, 20);
  f.w.startRunning();
  ASSERT_TRUE(f.runIntoIt());
  EXPECT_FALSE(f.body().enabled());
  const int attack = f.enemy->attack;
  // Two seconds cover the rest of the scene and the one-second kick, so a second kill would have
  // had time to count.
  f.w.run(2.f);
  EXPECT_EQ(f.enemy->attack, attack);
  EXPECT_EQ(f.w.pc->SlayedEnemies(), 1);
}

TEST(EnemyTest, ADroppedEnemyFallsLikeACoinAndCanBeFoughtOnceItStands) {
  Fight f(40, 10, 30.f);
  f.enemy->InitPositionIfFallable(8.f);
  EXPECT_NEAR(f.enemy->transform().position().y, 8.f, 1e-5f);
  f.enemy->StartFallingDown(1.f);
  f.w.run(1.1f);
  EXPECT_NEAR(f.enemy->transform().position().y, 0.f, 1e-5f);
  EXPECT_FALSE(f.enemy->Falling().isFallingDown);
  // The hero sets off only after the landing. Thirty units take about 2 s, inside the 3 s limit of
  // runIntoIt.
  f.w.startRunning();
  ASSERT_TRUE(f.runIntoIt());
  EXPECT_EQ(f.enemy->attack, 0);
}

}  // namespace
