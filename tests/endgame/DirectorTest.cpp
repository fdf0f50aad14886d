/*
 * Checks how the endgame director sets up a level's ending: the finale it chooses, the shell's
 * look, the props that hide and grow back, and what a won fight starts. The last two tests turn to
 * triggers, the boss area and the power gates. All but the last run in an EndgameWorld; the gates
 * are built by hand in a plain HeroWorld, so that their places and values are known.
 */
#include <gtest/gtest.h>

#include "EndgameWorld.h"
#include "endgame/EmpoweringPanel.h"
#include "endgame/EmpoweringPanelsGroups.h"
#include "endgame/EndgameTriggerer.h"
#include "engine/physics_scene/BoxCollider.h"
#include "engine/render_scene/MeshRenderer.h"

namespace {

TEST(EndgameDirectorTest, LevelsChooseTheirFinale) {
  using S = ENDGAME_SCENARIO;
  struct Case {
    int level;
    S scenario;
  };
  for (const Case c : {Case{1, S::BOSS_SHELL}, Case{3, S::HIGH_STRIKER}, Case{4, S::TREASURE},
                       Case{15, S::PRINCESS}}) {
    EndgameWorld world(c.level);
    EXPECT_EQ(world.director->CurrentEndgameScenario(), c.scenario) << c.level;
  }
}

TEST(EndgameDirectorTest, TheShellIsDressedInTheBossesShell) {
  EndgameWorld world(2);
  auto* boss = world.boss->BossController();
  // The flag makes the search include inactive objects, since the shell stays switched off until
  // the boss is beaten.
  auto* shellMesh =
      world.director->bossShell->gameObject().getComponentInChildren<engine::MeshRenderer>(true);
  auto* bossMesh = boss->selfAnimator->gameObject().getComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(shellMesh, nullptr);
  EXPECT_EQ(shellMesh->primitive, boss->bossShellMesh);
  EXPECT_EQ(shellMesh->material().colour, bossMesh->material().colour);
}

TEST(EndgameDirectorTest, PropsAreHiddenUntilTheRunAndGrowBackAfterTheTap) {
  EndgameWorld world(2);
  auto& d = *world.director;
  // The props and their remembered sizes are matched by index, so both lists must have the same
  // length. Hiding sets the scale to zero, which leaves the real size only in the second list.
  ASSERT_EQ(d.hiddenObjectsOnInit.size(), 3u);
  ASSERT_EQ(d.OriLocalScale().size(), 3u);
  for (auto& o : d.hiddenObjectsOnInit) EXPECT_EQ(o->transform().localScale(), glm::vec3(0.f));
  world.w.tapToPlay();
  world.w.run(1.22f);  // 1.25 s after the tap, less the tap's frame
  for (auto& o : d.hiddenObjectsOnInit) EXPECT_EQ(o->transform().localScale(), glm::vec3(0.f));
  // At 1.72 s the props are part grown, and 0.6 s later, at 2.32 s, they must have exactly the
  // remembered size, not merely one close to it.
  world.w.run(0.5f);
  const float half = d.hiddenObjectsOnInit[0]->transform().localScale().x;
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, d.OriLocalScale()[0].x);
  world.w.run(0.6f);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(d.hiddenObjectsOnInit[i]->transform().localScale(), d.OriLocalScale()[i]);
}

TEST(EndgameDirectorTest, AWonFightGoesToTheFinaleAndOnlyTheTreasureThrowsACard) {
  struct Case {
    int level;
    bool card;
  };
  for (const Case c : {Case{4, true}, Case{2, false}}) {
    SCOPED_TRACE(c.level);
    EndgameWorld world(c.level);
    auto* card = CardThrower::Instance();
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(world.winTheFight());
    EXPECT_EQ(world.played("win"), 1);
    // The thrower is present on both levels, so only the card object being active tells whether a
    // card was thrown.
    EXPECT_EQ(card->tweenPlayer->gameObject().activeSelf(), c.card);
  }
}

TEST(EndgameDirectorTest, TheBossAreaTriggerIgnoresAHeroOutOfTheRun) {
  EndgameWorld world(2);
  int raised = 0;
  auto channel = world.w.asset<GameEvent>("Endgame triggered");
  channel->AddListener(&raised, [&raised] { ++raised; });
  // Before the tap (in the menu) the hero placed in the boss area starts nothing.
  world.w.hero->transform().setPosition({0.f, 0.02f, 110.f});
  world.w.run(0.5f);
  EXPECT_EQ(raised, 0);
  EXPECT_FLOAT_EQ(world.boss->CurrentHp(), 1.f);  // the fight's health is not set
  // The listener writes to a local that is destroyed before the world, so it is taken off the
  // channel first.
  channel->RemoveListener(&raised);
}

// Two gates in one group: taking one switches the other's trigger off; a revive brings both back.
TEST(EndgameDirectorTest, GroupedGatesExcludeEachOtherUntilARevive) {
  HeroWorld w;
  auto& scene = *w.engine.scenes().activeScene();
  auto gate = [&](const char* name, EMPOWERING_TYPE type, int value, float x) {
    auto& g = scene.createObject(name);
    // Off while it is wired and on again at the end, so the panel becomes active with its parts
    // and its trigger in place.
    g.setActive(false);
    auto& panel = g.addComponent<EmpoweringPanel>();
    panel.empoweringType = type;
    panel.empoweringValue = value;
    panel.onPlayerReviving = w.asset<RevieEventGameEvent>("Player reviving");
    auto& part = scene.createObject("Panel", &g.transform());
    panel.visibleParts = {part.ref()};
    auto& t = scene.createObject("Trigger", &g.transform());
    t.transform().setPosition({x, 1.f, 10.f});
    auto& box = t.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.4f, 2.f, 0.4f};
    auto& trig = t.addComponent<EmpoweringPanelTriggerer>();
    trig.empoweringPanel = panel.ref<EmpoweringPanel>();
    panel.empoweringPanelTriggerer = trig.ref<EmpoweringPanelTriggerer>();
    g.setActive(true);
    return &panel;
  };
  auto* add = gate("Plus 10", EMPOWERING_TYPE::ADD, 10, -0.8f);
  auto* mul = gate("Times 2", EMPOWERING_TYPE::MULTIPLY, 2, 0.8f);
  auto* alone = gate("Plus 5 Alone", EMPOWERING_TYPE::ADD, 5, 0.8f);
  // It shares x 0.8 with the times-two gate, so moving it from z 10 to z 30 keeps the two triggers
  // apart.
  alone->empoweringPanelTriggerer->transform().setPosition({0.8f, 1.f, 30.f});
  auto& groups = scene.createObject("Groups").addComponent<EmpoweringPanelsGroups>();
  // The lone gate is left out: taking it must report group -1, while the listed pair is group 0.
  groups.panelPacksList = {
      EmpoweringPanelGroup{{add->ref<EmpoweringPanel>(), mul->ref<EmpoweringPanel>()}}};
  ASSERT_EQ(EmpoweringPanelsGroups::Instance(), &groups);
  w.step();
  EXPECT_EQ(add->powerText.get(), nullptr);
  EXPECT_EQ(add->Label(), "+10");
  EXPECT_EQ(mul->Label(), "x2");

  // Called directly, without moving the hero: his attack of 20 doubles to 40.
  mul->OnTouchingPlayer();
  EXPECT_EQ(w.pc->Attack(), 40);
  EXPECT_FALSE(mul->visibleParts[0]->activeSelf());
  EXPECT_TRUE(mul->empoweringPanelTriggerer->gameObject().activeSelf());  // its own stays
  EXPECT_FALSE(add->empoweringPanelTriggerer->gameObject().activeSelf());
  EXPECT_TRUE(add->visibleParts[0]->activeSelf());  // the sibling's visuals stay
  EXPECT_EQ(groups.ProcessingGroup(), 0);
  EXPECT_EQ(groups.ProcessingPanel(), mul);
  // A gate in no group changes nothing else.
  alone->OnTouchingPlayer();
  EXPECT_EQ(groups.ProcessingGroup(), -1);
  EXPECT_TRUE(mul->empoweringPanelTriggerer->gameObject().activeSelf());

  // The gates hold this same event asset, so one raise reaches all three, and the parts hidden by
  // taking a gate must show again.
  w.asset<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
  for (auto* g : {add, mul, alone}) {
    EXPECT_TRUE(g->empoweringPanelTriggerer->gameObject().activeSelf());
    EXPECT_TRUE(g->visibleParts[0]->activeSelf());
  }
}

}  // namespace
