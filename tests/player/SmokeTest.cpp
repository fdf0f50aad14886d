/*
 * Checks that a freshly built hero stands still until told to run, then moves more than 10 units
 * along z while staying on the ground.
 */
#include "player/HeroWorld.h"

TEST(HeroSmokeTest, TemplateBuildsAndRunsForward) {
  HeroWorld w;
  ASSERT_NE(w.pc, nullptr);
  w.step();
  EXPECT_EQ(PlayerController::Instance(), w.pc);
  EXPECT_FLOAT_EQ(w.pc->StartingScale(), 1.f);
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Flipped_Idle");
  w.run(0.5f);
  const float z0 = w.hero->transform().position().z;
  EXPECT_NEAR(z0, 0.f, 1e-3f);
  w.startRunning();
  w.run(1.f);
  EXPECT_GT(w.hero->transform().position().z, z0 + 10.f);
  EXPECT_NEAR(w.hero->transform().position().y, 0.f, 0.1f);
  EXPECT_TRUE(w.mover().IsGrounded());
}
