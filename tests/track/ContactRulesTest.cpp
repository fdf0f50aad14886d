/*
 * Checks what happens when something enters a hazard's trigger volume. The main test walks a table
 * in which each row names the item, the volume, the hero's state and the toucher, followed by the
 * expected results; it calls the triggerer directly and then lets time pass to see the item
 * vanish. The remaining tests cover what a single entry cannot show: a repeated entry, a real
 * collision through the physics, and items whose scan volume sets them moving.
 */
#include <string>
#include <vector>

#include "track/HazardObstacle.h"
#include "track/HazardTriggerers.h"
#include "track/LaneSwitcher.h"
#include "track/MobileBullet.h"
#include "track/ModifierTriggerers.h"
#include "track/SwingLog.h"
#include "track/TrackWorld.h"

namespace {

// Small is the hero as the world creates it; the other two states are set up by the test before
// the item is spawned.
enum class Hero { Small, Chaos, Grown };
// AttractionBox is the hero's own collecting volume and EnemyBody an enemy's collider. The rows
// using them expect no reaction at all.
enum class Toucher { Body, AttractionBox, EnemyBody };

const char* heroName(Hero h) {
  return h == Hero::Small ? "small" : h == Hero::Chaos ? "chaos" : "grown";
}

// One contact: which volume of which item is entered, by what, in which state of the hero, and
// what follows.
struct Contact {
  const char* item;    // template
  // A child path below the item, with slashes for nested children. An empty string stands for the
  // item's root object.
  const char* volume;  // the triggering child
  Hero hero;
  Toucher by;
  // What the hero shows afterwards.
  bool dies;
  // Compared only when dies is true; in the other rows the value is a filler.
  DYING_TYPE dyingType;
  // True means the contact raises the chaos contact count by exactly one, false that it leaves it
  // alone.
  bool chaosFeedback;
  bool halved;  // a grown hero's attack halves instead of dying
  // What the item shows.
  bool breaks;  // visible parts off, break-up effects on
  // Checked against the whole item 1.1 s after the contact, while breaking shows at once.
  bool hides;   // its whole object off a second later
};

constexpr auto F = DYING_TYPE::FORCED_BACK;
constexpr auto D = DYING_TYPE::FALLING_DOWN;

// Reading a row: the fence with a grown hero has false, F, false, true, true, true. The hero
// survives, the type is ignored, there is no chaos feedback, the attack is halved, and the fence
// breaks and is later switched off.
const Contact kContacts[] = {
    // item                     volume          hero         by               dies   type chaos half
    // breaks hides
    {"Obstacle Fence", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Obstacle Fence", "Trigger", Hero::Chaos, Toucher::Body, false, F, true, false, true, true},
    {"Obstacle Fence", "Trigger", Hero::Grown, Toucher::Body, false, F, false, true, true, true},
    {"Obstacle Fence", "Trigger", Hero::Small, Toucher::EnemyBody, false, F, false, false, false,
     false},
    {"Obstacle Fence", "Trigger", Hero::Chaos, Toucher::AttractionBox, false, F, false, false,
     false, false},
    {"Obstacle Wall", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Obstacle Wall", "Trigger", Hero::Chaos, Toucher::Body, false, F, true, false, true, true},
    {"Rotating Axe", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Rotating Axe", "Trigger", Hero::Chaos, Toucher::Body, false, F, true, false, true, true},
    {"Obstacle Saw Horizontal", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true,
     true},
    {"Obstacle Saw Up Down", "Trigger", Hero::Chaos, Toucher::Body, false, F, true, false, true,
     true},
    {"Obstacle Saw Up Down", "Trigger", Hero::Grown, Toucher::Body, false, F, false, true, true,
     true},
    {"Bouncing Ball", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Bouncing Ball", "Trigger", Hero::Chaos, Toucher::Body, false, F, true, false, true, true},
    {"Cylinder Obstacle", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Cylinder Obstacle", "Trigger", Hero::Chaos, Toucher::Body, false, F, true, false, true, true},
    {"Flat Cylinder", "Trigger", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Mobile Bullet", "Death Box", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Mobile Bullet", "Death Box", Hero::Chaos, Toucher::Body, false, F, true, false, true, true},
    {"Mobile Bullet", "Scan", Hero::Small, Toucher::Body, false, F, false, false, false, false},
    {"Swing Log", "Death Box", Hero::Small, Toucher::Body, true, F, false, false, true, true},
    {"Swing Log", "Scan", Hero::Chaos, Toucher::Body, false, F, false, false, false, false},
    {"Horizontal Hammer", "Pivot/Head Trigger", Hero::Small, Toucher::Body, true, F, false, false,
     true, true},
    {"Horizontal Hammer", "Pivot/Head Trigger", Hero::Chaos, Toucher::Body, false, F, true, false,
     true, true},
    {"Horizontal Hammer", "Pivot/Body Trigger", Hero::Small, Toucher::Body, true, F, false, false,
     false, false},
    // The body reports FORCED_BACK, which the chaos form ignores; no feedback, the hammer stays.
    {"Horizontal Hammer", "Pivot/Body Trigger", Hero::Chaos, Toucher::Body, false, F, false, false,
     false, false},
    {"Horizontal Hammer", "Pivot/Body Trigger", Hero::Grown, Toucher::Body, false, F, false, true,
     false, false},
    {"Vertical Hammer", "Mount/Pivot/Head Trigger", Hero::Chaos, Toucher::Body, false, F, true,
     false, true, true},
    {"Vertical Hammer", "Mount/Pivot/Body Trigger", Hero::Small, Toucher::Body, true, F, false,
     false, false, false},
    // Falls always kill, in chaos form and grown too.
    {"Pit", "Trigger", Hero::Small, Toucher::Body, true, D, false, false, false, false},
    {"Pit", "Trigger", Hero::Chaos, Toucher::Body, true, D, false, false, false, false},
    {"Pit", "Trigger", Hero::Grown, Toucher::Body, true, D, false, false, false, false},
    {"Lane Switcher Fall", "", Hero::Chaos, Toucher::Body, true, D, false, false, false, false},
    {"Seesaw", "Base Trigger", Hero::Small, Toucher::Body, true, F, false, false, false, false},
    {"Seesaw", "Base Trigger", Hero::Chaos, Toucher::Body, false, F, false, false, false, false},
};

TEST(ContactRulesTest, EachHazardTreatsTheHeroAsItsRulesSay) {
  for (const auto& c : kContacts) {
    // The trace names the row, since a failure inside the loop would otherwise not tell which
    // contact it belongs to.
    SCOPED_TRACE(std::string(c.item) + " / " + (*c.volume ? c.volume : "(root)") + " / " +
                 heroName(c.hero) + " hero");
    TrackWorld w;
    w.startRunning();
    if (c.hero == Hero::Chaos) w.enterChaosForm();
    if (c.hero == Hero::Grown) {
      w.pc->OnBeingEmpowered(EMPOWERING_TYPE::ADD, 21);  // 41: larger than at the start
      // Growth takes time. The assertion below stops the test if the hero has not grown, as the
      // row would then test a small hero under the wrong name.
      w.run(0.7f);
      ASSERT_GT(w.pc->CurrentScale(), w.pc->StartingScale());
    }
    // Taken after the hero's state is set up, so the grown hero is measured from 41 and not from
    // the starting value.
    const int attackBefore = w.pc->Attack();
    // Sixty units ahead keeps the physics out of it: a grown hero at 15 units a second runs about
    // 27 units in the 0.7 s above and the 1.1 s below.
    auto& item = w.spawn(c.item, {0.f, 0.f, 60.f});
    // This item acts on a lane switcher that is a separate object, so the reference is wired by
    // hand before the first frame.
    if (std::string(c.item) == "Lane Switcher Fall") {
      auto& s = w.spawn("Lane Switcher", {0.f, 0.f, 75.f});
      item.getComponent<LaneSwitcherTriggerer>()->laneSwitcherController =
          s.getComponent<LaneSwitcher>()->ref<LaneSwitcher>();
    }
    w.step();
    auto* volumeObj = *c.volume ? item.transform().find(c.volume) : &item.transform();
    ASSERT_NE(volumeObj, nullptr);
    engine::Component* trigger = nullptr;
    // The hazards use different triggerer classes, so the component is found by its type name. If
    // several matched, the last would win.
    for (auto& comp : volumeObj->gameObject().components())
      if (comp->typeName().find("Triggerer") != std::string::npos) trigger = comp.get();
    ASSERT_NE(trigger, nullptr);

    engine::Collider* toucher = &w.heroBody();
    if (c.by == Toucher::AttractionBox) {
      auto* box = w.hero->transform().find("Collectible Attractive Box");
      toucher = box->gameObject().getComponent<engine::Collider>();
    } else if (c.by == Toucher::EnemyBody) {
      // The enemy only lends its collider to the call; it stands at 80, beyond the item.
      auto& enemy = w.spawn("On Way Enemy", {0.f, 0.f, 80.f});
      toucher =
          enemy.transform().find("Body Collider")->gameObject().getComponent<engine::Collider>();
    }
    // Counted just before the entry, so only this contact shows up in the difference.
    const int chaosBefore = w.chaosContactCount();
    trigger->onTriggerEnter(*toucher);
    EXPECT_EQ(w.chaosContactCount() - chaosBefore, c.chaosFeedback ? 1 : 0);

    // Items without this component, such as the pit rows may be, skip the break-up checks; the
    // hiding check further down applies to them as well.
    auto* hazard = item.getComponent<HazardObstacle>();
    if (hazard) {
      EXPECT_EQ(hazard->IsBroken(), c.breaks);
      for (auto& p : hazard->visibleParts) EXPECT_EQ(p->activeSelf(), !c.breaks);
      for (auto& fx : hazard->destructionVfx) EXPECT_EQ(fx->activeSelf(), c.breaks);
    }
    // The two runs bracket the one-second delay: still active at 0.9 s, off at 1.1 s if the row
    // says so.
    w.run(0.9f);
    EXPECT_TRUE(item.activeSelf()) << "still there during the second";
    w.run(0.2f);
    EXPECT_EQ(!item.activeSelf(), c.hides);

    EXPECT_EQ(w.pc->IsDead(), c.dies);
    if (c.dies) {
      EXPECT_EQ(w.pc->DyingType(), c.dyingType);
    }
    // The halving is an integer division: 41 becomes 20. A dying hero keeps its attack unchanged.
    EXPECT_EQ(w.pc->Attack(), c.halved ? attackBefore / 2 : attackBefore);
  }
}

// The entries are 0.5 s apart. The second gives feedback again but does not restart the countdown:
// the fence is off 1.1 s after the first entry, though only 0.6 s after the second.
TEST(ContactRulesTest, ASecondEntryDuringTheLastSecondRepeatsTheResponse) {
  TrackWorld w;
  w.startRunning();
  w.enterChaosForm();
  auto& fence = w.spawn("Obstacle Fence", {0.f, 0.f, 40.f});
  w.step();
  auto* trigger = fence.transform().find("Trigger")->gameObject().getComponent<FenceTriggerer>();
  trigger->onTriggerEnter(w.heroBody());
  w.run(0.5f);
  trigger->onTriggerEnter(w.heroBody());
  EXPECT_EQ(w.chaosContactCount(), 2);
  w.run(0.6f);
  EXPECT_FALSE(fence.activeSelf());
}

TEST(ContactRulesTest, RunningIntoAWallThroughThePhysicsKillsTheHero) {
  TrackWorld w;
  auto& wall = w.spawn("Obstacle Wall", {0.f, 0.f, 8.f});
  w.startRunning();
  // Eight units take little more than half a second, so contact, death and break-up all fall
  // within this run.
  w.run(1.f);
  EXPECT_TRUE(w.pc->IsDead());
  EXPECT_EQ(w.pc->DyingType(), DYING_TYPE::FORCED_BACK);
  EXPECT_TRUE(wall.getComponent<HazardObstacle>()->IsBroken());
  // By now about 1.5 s have passed since the contact, more than the second for which a broken item
  // stays.
  w.run(1.f);
  EXPECT_FALSE(wall.activeSelf());
}

TEST(ContactRulesTest, AStaticBulletNeverMovesButItsDeathBoxStillKills) {
  TrackWorld w;
  auto& bullet = w.spawnWith<MobileBullet>("Mobile Bullet", {0.f, 0.f, 40.f});
  // Switched off before the first frame; the log keeps its default and serves as the moving
  // counterpart.
  bullet.isMoving = false;
  auto& log = w.spawnWith<SwingLog>("Swing Log", {0.f, 0.f, 50.f});
  w.startRunning();
  // Takes the last component of the child, so it relies on the triggerer being the one added last
  // there.
  auto find = [](engine::Component& c, const char* path) {
    return c.transform().find(path)->gameObject().components().back().get();
  };
  find(bullet, "Scan")->onTriggerEnter(w.heroBody());
  find(log, "Scan")->onTriggerEnter(w.heroBody());
  w.run(1.f);
  EXPECT_FALSE(bullet.Movable());
  // The scan was entered, yet the bullet has not left 40, while the log has gone from 50 to about
  // 45 in the same second.
  EXPECT_NEAR(bullet.transform().position().z, 40.f, 1e-4f);
  EXPECT_TRUE(log.Movable());
  EXPECT_NEAR(log.transform().position().z, 45.f, 0.1f);  // 5 units a second towards the hero
  // The hero is only about 15 units along the track here, so the death comes from this call and
  // not from a collision.
  find(bullet, "Death Box")->onTriggerEnter(w.heroBody());
  w.step();
  EXPECT_TRUE(w.pc->IsDead());
}

}  // namespace
