#include "engine/core/Content.h"
#include "player/HeroWorld.h"
#include "player/HoldAndDrag.h"

namespace {

using engine::input::InputEvent;

// Drags far towards one edge and returns the extreme x the hero reached on the way.
float steerHard(HeroWorld& w, float pixelsPerFrame, int frames = 8) {
  glm::vec2 p{500.f, 500.f};
  w.input->push(InputEvent::touchDown(1, p));
  w.step();
  float extreme = 0.f;
  for (int i = 0; i < frames; ++i) {
    p.x += pixelsPerFrame;
    w.input->push(InputEvent::touchMove(1, p));
    w.step();
    const float x = w.hero->transform().position().x;
    extreme = pixelsPerFrame > 0 ? std::max(extreme, x) : std::min(extreme, x);
  }
  w.input->push(InputEvent::touchUp(1, p));
  w.step();
  return extreme;
}

TEST(TestLevelTest, RunFallReviveAndReachTheEndgame) {
  HeroWorld w({.codeLevel = false});
  Recorder<EndGameEvent> ui(w.asset<EndGameEventGameEvent>("End-game UI"));
  Recorder<int> countdown(w.asset<IntGameEvent>("Revive count-down"));
  ASSERT_NE(w.loadScene("Test Level"), nullptr);
  ASSERT_NE(w.pc, nullptr);
  ASSERT_NE(w.gm, nullptr);
  auto* hint = w.engine.findObject("Hold And Drag");
  ASSERT_NE(hint, nullptr);
  w.run(0.5f);
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::MENU);
  EXPECT_TRUE(hint->activeSelf());

  // Tap, then steer hard left: the hero stops at the left edge.
  w.tapToPlay();
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::INGAME);
  EXPECT_NEAR(steerHard(w, -600.f), -1.5f, 1e-3f);
  EXPECT_NEAR(w.hero->transform().position().x, -1.5f, 1e-3f);

  // Gate +10, the checkpoint, gate +5, then the pit on the left.
  w.run(1.6f);
  EXPECT_EQ(w.pc->Attack(), 30);
  w.run(0.9f);
  EXPECT_EQ(w.pc->SavedAttack(), 30);
  w.run(0.6f);
  EXPECT_EQ(w.pc->Attack(), 35);
  w.run(1.f);
  ASSERT_TRUE(w.pc->IsDead());
  EXPECT_EQ(w.pc->DyingType(), DYING_TYPE::FALLING_DOWN);
  ASSERT_EQ(ui.values.size(), 1u);
  EXPECT_EQ(ui.values[0].state, 0);
  EXPECT_EQ(w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_LOSING_TEMPO);

  // The revive puts the hero back at the checkpoint with the attack it had there.
  w.asset<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
  w.step();
  EXPECT_FALSE(w.pc->IsDead());
  EXPECT_EQ(w.pc->Attack(), 30);
  EXPECT_NEAR(w.hero->transform().position().z, 25.f, 1e-3f);
  EXPECT_NEAR(w.hero->transform().position().x, 0.f, 1e-3f);
  w.run(2.2f);
  EXPECT_EQ(countdown.values, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(w.gm->CurrentGameState(), GAME_STATE::INGAME);

  // This time keep right past the pit; the gates are back, so +5 again.
  EXPECT_NEAR(steerHard(w, 600.f), 1.5f, 1e-3f);
  w.run(1.f);
  EXPECT_EQ(w.pc->Attack(), 35);
  w.run(1.f);
  EXPECT_FALSE(w.pc->IsDead());
  EXPECT_GT(w.hero->transform().position().z, 50.f);

  // The braking point halves the speed; the boss area starts the endgame.
  w.run(3.5f);
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 7.5f);
  w.run(1.5f);
  EXPECT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_BATTLE_CRY);
  EXPECT_FALSE(w.pc->SecondChanceAvailable());
  w.run(0.6f);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace

TEST(TestLevelTest, HeroContentValidates) {
  engine::Engine engine;
  registerGameTypes(engine.types());
  for (const auto& e : engine::validateContent(GAME_CONTENT_DIR)) {
    // Only the hero's own files are checked here; other content has its own owners.
    if (e.find("Hero.json") != std::string::npos || e.find("Test Level.json") != std::string::npos)
      ADD_FAILURE() << e;
  }
}
