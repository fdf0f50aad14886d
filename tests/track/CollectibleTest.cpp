/*
 * Drives pick-ups, falling objects and the cover through a world built afresh for each test or
 * case. Items are spawned from named templates, then frames are stepped so that the hero runs into
 * them, or a trigger's onTriggerEnter is called directly when only the reaction matters. The
 * outcome is read back from positions, active flags, the gold and key counters and the shared
 * particle pool. Counters are compared with a value taken before the contact, so a test does not
 * depend on where they start.
 */
#include <vector>

#include "track/CollectibleTriggerer.h"
#include "track/Gold.h"
#include "track/Key.h"
#include "track/Mushroom.h"
#include "track/ObjectsCover.h"
#include "track/ObjectsFallingTriggerer.h"
#include "track/TrackWorld.h"

namespace {

// Looks up the item's child named "Trigger" and returns the triggerer on it. Neither lookup is
// checked, so the item must come from a template that has both.
CollectibleTriggerer& triggerOf(engine::Component& pickUp) {
  return *pickUp.transform().find("Trigger")->gameObject().getComponent<CollectibleTriggerer>();
}

// The speed follows from height and time: 8 units in 2 s is 4 units a second, or 0.08 per 0.02 s
// frame.
TEST(CollectibleTest, ACoinLiftedEightUnitsLandsTwoSecondsAfterItsDropAtFourUnitsASecond) {
  TrackWorld w;
  auto& coin = w.spawnWith<Gold>("Gold", {1.5f, 0.f, 70.f});
  w.step();
  coin.InitPositionIfFallable(8.f);
  EXPECT_NEAR(coin.transform().position().y, 8.f, 1e-5f);
  coin.StartFallingDown(2.f);
  const float t0 = w.now();
  // A negative landedAt means "not down yet", which lets the loop keep the first landing frame and
  // ignore later ones.
  float landedAt = -1.f, previousY = coin.transform().position().y, fastest = 0.f;
  while (w.now() - t0 < 3.f) {
    w.step();
    const float y = coin.transform().position().y;
    // Dividing by 0.02 turns one frame's drop into units a second, so this line must change
    // together with the world's frame length.
    fastest = std::max(fastest, (previousY - y) / 0.02f);
    previousY = y;
    if (landedAt < 0.f && y <= 1e-5f) landedAt = w.now() - t0;
  }
  EXPECT_NEAR(landedAt, 2.f, 0.03f);
  // The peak equals the average, so the fall has constant speed. An accelerating one could also
  // land after 2 s but would peak above 4.
  EXPECT_NEAR(fastest, 4.f, 0.01f);
  EXPECT_FALSE(coin.Falling().isFallingDown);
  const glm::vec3 rest{1.5f, 0.f, 70.f};
  EXPECT_LT(glm::distance(coin.transform().position(), rest), 1e-5f);
  // A second drop of a landed coin does nothing visible.
  coin.StartFallingDown(2.f);
  // At the first drop's speed half a second would move the coin 2 units, far outside the
  // tolerance.
  w.run(0.5f);
  EXPECT_LT(glm::distance(coin.transform().position(), rest), 1e-5f);
}

// Spaced landings divide the range by the number of falling objects: (2 - 1) / 5 = 0.2, so they
// come at 1.0, 1.2 and so on up to 1.8, and the maximum of 2 is not reached. Random ones need only
// stay within the range.
TEST(CollectibleTest, FiveSpacedObjectsLandOneAfterAnother) {
  struct Case {
    bool random;
    std::vector<float> expected;  // empty: each within [1, 2]
  };
  for (const Case& c : {Case{false, {1.0f, 1.2f, 1.4f, 1.6f, 1.8f}}, Case{true, {}}}) {
    SCOPED_TRACE(c.random ? "random" : "spaced");
    TrackWorld w;
    std::vector<Gold*> coins;
    auto& dropper = w.engine.scenes().activeScene()->createObject("Dropper");
    auto& trigger = dropper.addComponent<ObjectsFallingTriggerer>();
    trigger.randomFalling = c.random;
    trigger.minRandFallingTime = 1.f, trigger.maxRandFallingTime = 2.f, trigger.fallingHeight = 6.f;
    for (int i = 0; i < 5; ++i) {
      coins.push_back(&w.spawnWith<Gold>("Gold", {0.f, 0.f, 70.f + float(i)}));
      trigger.fallableObjects.push_back(coins.back()->gameObject().ref());
      // The wall goes into the middle of the list, after the third coin. It must not take up a
      // slot: counted as a sixth object it would shrink the spacing to 1/6 s and shift the later
      // coins.
      if (i == 2)
        trigger.fallableObjects.push_back(w.spawn("Obstacle Wall", {2.f, 0.f, 80.f}).ref());
    }
    // The trigger lifts its objects during this frame, so count and height can be checked only
    // after it.
    w.step();
    EXPECT_EQ(trigger.FallingObjectCount(), 5u);  // the wall cannot fall
    for (auto* coin : coins) EXPECT_NEAR(coin->transform().position().y, 6.f, 1e-5f);
    trigger.onTriggerEnter(w.heroBody());
    const float t0 = w.now();
    std::vector<float> landed(5, -1.f);
    // The loop outlasts the 2 s maximum. A coin that never lands keeps -1 and fails either check
    // below.
    while (w.now() - t0 < 2.5f) {
      w.step();
      for (size_t i = 0; i < 5; ++i)
        if (landed[i] < 0.f && coins[i]->transform().position().y <= 1e-5f)
          landed[i] = w.now() - t0;
    }
    for (size_t i = 0; i < 5; ++i) {
      // The random case has an empty expected list, so it must not be indexed there.
      if (c.random) {
        EXPECT_GE(landed[i], 1.f - 0.03f);
        EXPECT_LE(landed[i], 2.f + 0.03f);
      } else {
        EXPECT_NEAR(landed[i], c.expected[i], 0.03f) << "object " << i;
      }
    }
  }
}

TEST(CollectibleTest, CoinsAddTheirValueAndLeaveAPooledSparkle) {
  TrackWorld w;
  w.startRunning();
  const int before = w.gold();
  // Two coins side by side are touched in the same physics step.
  auto& a = w.spawnWith<Gold>("Gold", {-0.2f, 0.f, 15.f});
  auto& b = w.spawnWith<Gold>("Gold", {0.2f, 0.f, 15.f});
  // The other coin keeps its default worth of 1, which gives 1 + 4 = 5.
  b.goldValue = 4;
  // The hero covers 15 units a second, so the coins are reached after about 1 s.
  w.run(1.2f);
  EXPECT_EQ(w.gold() - before, 5);
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  ASSERT_EQ(ParticlesPooling::pooling().count("Gold Sparkle FX"), 1u);
  // Two entries show that the second coin got an effect of its own instead of taking over the
  // first one's.
  EXPECT_EQ(ParticlesPooling::pooling()["Gold Sparkle FX"].size(), 2u);
  // Collected means gone for good: touching it again adds nothing.
  triggerOf(a).onTriggerEnter(w.heroBody());
  EXPECT_EQ(w.gold() - before, 5);
}

TEST(CollectibleTest, TheBossShellCollectsCoinsAndTheSparkleLandsHalfwayToIt) {
  TrackWorld w;
  w.startRunning();
  const int before = w.gold();
  auto& coin = w.spawnWith<Gold>("Gold", {0.f, 0.f, 60.f});
  auto& shell = w.engine.scenes().activeScene()->createObject("Shell");
  shell.setTag("Boss Shell");
  shell.transform().setPosition({0.f, 0.5f, 62.f});
  auto& box = shell.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  w.step();
  triggerOf(coin).onTriggerEnter(box);
  EXPECT_EQ(w.gold() - before, 1);
  auto& sparkles = ParticlesPooling::pooling()["Gold Sparkle FX"];
  ASSERT_FALSE(sparkles.empty());
  // The target point is one unit above the shell's origin (1.5 against 0.5). Halfway from the coin
  // this gives (0, 0.75, 61).
  const glm::vec3 expected = (glm::vec3(0.f, 0.f, 60.f) + glm::vec3(0.f, 1.5f, 62.f)) * 0.5f;
  const glm::vec3 at = sparkles.back()->transform().position();
  EXPECT_NEAR(glm::distance(at, expected), 0.f, 1e-4f);
}

TEST(CollectibleTest, TheAttractionVolumePullsGoldAndKeysButNotMushrooms) {
  TrackWorld w;
  w.startRunning();
  w.enterChaosForm();
  auto& coin = w.spawnWith<Gold>("Gold", {0.f, 0.f, 60.f});
  auto& key = w.spawnWith<Key>("Key", {0.5f, 0.f, 61.f});
  auto& mushroom = w.spawnWith<Mushroom>("Mushroom", {-0.5f, 0.f, 62.f});
  w.step();
  auto& box = *w.hero->transform()
                   .find("Collectible Attractive Box")
                   ->gameObject()
                   .getComponent<engine::Collider>();
  // The casts give the braced list one element type; with Gold, Key and Mushroom pointers mixed it
  // could not be deduced.
  for (engine::Component* c :
       {static_cast<engine::Component*>(&coin), static_cast<engine::Component*>(&key),
        static_cast<engine::Component*>(&mushroom)})
    triggerOf(*c).onTriggerEnter(box);
  EXPECT_TRUE(coin.IsBeingAttracted());
  EXPECT_TRUE(key.IsBeingAttracted());
  // Start positions are taken after the trigger calls and before the next frame, so the difference
  // is exactly one frame of pull.
  const glm::vec3 coinFrom = coin.transform().position();
  const glm::vec3 mushroomFrom = mushroom.transform().position();
  w.step();
  // Read after the step because the running hero has moved too. One frame at 18 units a second is
  // 0.36 units.
  const glm::vec3 chest = w.hero->transform().position() + glm::vec3(0.f, 1.5f, 0.f);
  // Towards the hero's chest at 18 units a second (the template's speed).
  EXPECT_NEAR(glm::distance(coin.transform().position(), coinFrom), 18.f * 0.02f, 1e-3f);
  // The distance covered says nothing about direction, so the coin must also have come closer to
  // the chest.
  EXPECT_LT(glm::distance(coin.transform().position(), chest), glm::distance(coinFrom, chest));
  EXPECT_EQ(mushroom.transform().position(), mushroomFrom);
  EXPECT_TRUE(mushroom.gameObject().activeSelf());
}

// Either flag alone is enough to take the key off the track, so both hidden cases set just one of
// them.
TEST(CollectibleTest, TheKeyCountsOnceAndIsNeverOfferedOnARetriedLevel) {
  struct Case {
    const char* name;
    bool retrying, alreadyTaken, visible;
  };
  for (const Case& c :
       {Case{"fresh level", false, false, true}, Case{"retried", true, false, false},
        Case{"already taken", false, true, false}}) {
    SCOPED_TRACE(c.name);
    TrackWorld w;
    // Both flags are set before the key is spawned, so it finds them in place when it starts.
    w.asset<BoolVariable>("Is retrying")->SetValue(c.retrying);
    w.asset<BoolVariable>("Is key collected")->SetValue(c.alreadyTaken);
    auto& key = w.spawnWith<Key>("Key", {0.f, 0.f, 12.f});
    w.startRunning();
    EXPECT_EQ(key.gameObject().activeSelf(), c.visible);
    const int keysBefore = w.keys();
    // The key lies 12 units ahead, about 0.8 s at 15 units a second, so a visible key is reached
    // in time.
    w.run(1.f);
    EXPECT_EQ(w.keys() - keysBefore, c.visible ? 1 : 0);
    if (c.visible) {
      EXPECT_TRUE(w.asset<BoolVariable>("Is key collected")->Value());
      EXPECT_FALSE(key.gameObject().activeSelf());
      EXPECT_NE(w.engine.findObject("Key Sparkle FX"), nullptr);
    }
    // Collecting the key raises its flag, so both are put back to false here and no case hands its
    // values on.
    w.asset<BoolVariable>("Is retrying")->SetValue(false);
    w.asset<BoolVariable>("Is key collected")->SetValue(false);
  }
}

TEST(CollectibleTest, AMushroomTurnsTheHeroIntoTheChaosForm) {
  TrackWorld w;
  auto& m = w.spawnWith<Mushroom>("Mushroom", {0.f, 0.f, 10.f});
  w.startRunning();
  // Ten units take about 0.67 s, so the hero has already changed when the checks run.
  w.run(0.8f);
  EXPECT_FALSE(m.gameObject().activeSelf());
  EXPECT_TRUE(w.pc->IsInChaosForm());
  EXPECT_NEAR(w.mover().CurrentMovementSpeed(), 15.f * m.chaosFormMSRatio, 1e-3f);
  // The form began before this call, so a further full duration surely passes its end.
  w.run(m.chaosFormDuration);
  EXPECT_FALSE(w.pc->IsInChaosForm());
}

TEST(CollectibleTest, ACoverHidesItsObjectsUntilTheTap) {
  TrackWorld w;
  auto& a = w.engine.scenes().activeScene()->createObject("Sign A");
  auto& b = w.engine.scenes().activeScene()->createObject("Sign B");
  auto& holder = w.engine.scenes().activeScene()->createObject("Cover");
  // The cover stays off while its list and event are filled in, so it wakes with both already set.
  holder.setActive(false);
  auto& cover = holder.addComponent<ObjectsCover>();
  cover.obj = {a.ref(), b.ref()};
  cover.onTapToPlay = w.asset<GameEvent>("Tap to play");
  holder.setActive(true);
  w.run(0.5f);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  w.tapToPlay();
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
}

}  // namespace
