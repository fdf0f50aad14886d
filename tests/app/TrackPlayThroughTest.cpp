#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"
#include "player/PlayerStriker.h"
#include "track/HazardObstacle.h"
#include "track/Key.h"
#include "track/OnWayEnemyController.h"

namespace {

using engine::input::InputEvent;

// Where a player keeps the hero on the test level: in the middle, right of the pit, back in the
// middle for the coins, the enemy and the key, then in the right lane, which every hazard leaves
// clear (and where coins drop from the sky).
float laneFor(float z) {
  if (z < 36.f) return 0.f;
  if (z < 46.5f) return 1.5f;
  if (z < 62.7f) return 0.f;
  return 1.5f;
}

// A player's finger: one tap to start, then one finger held down that drags sideways by what the
// hero still has to go (a drag of 200 pixels moves him one unit at 60 frames a second).
struct Player {
  glm::vec2 finger{200.f, 700.f};
  bool down = false;
  bool sawDeath = false;
  int goldAtStart = -1;

  void play(long long frame, engine::input::Input& in) {
    if (frame == 5) in.push(InputEvent::touchDown(0, {270, 480}));
    if (frame == 6) in.push(InputEvent::touchUp(0, {270, 480}));
    auto* pc = PlayerController::Instance();
    auto* gm = GameMaster::Instance();
    if (frame < 12 || !pc || !gm) return;
    if (goldAtStart < 0) goldAtStart = gm->currentFakeGold->Value();
    sawDeath = sawDeath || pc->IsDead();
    if (!down) {
      in.push(InputEvent::touchDown(1, finger));
      down = true;
      return;
    }
    auto* mover = pc->PlayerMover();
    if (mover->IsInputLocked() || pc->PlayerStriker()->IsFightingOnWay()) return;
    const glm::vec3 at = pc->transform().position();
    const float pixels = (laneFor(at.z) - at.x) / (mover->freeStypeRunningSwipeRatio / 60.f);
    if (std::abs(pixels) < 1.f) return;
    finger.x += std::clamp(pixels, -320.f, 320.f);
    in.push(InputEvent::touchMove(1, finger));
  }
};

TEST(TrackPlayThroughTest, APlayerDodgesTheHazardsFightsTheEnemyAndCollectsGoldAndTheKey) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("track-play-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunOptions o;
  o.headless = true;
  o.scene = "Test Level";
  o.saveDir = dir.string();
  o.frames = 660;
  GameApp app(o);
  Player player;
  app.script = [&](long long frame, engine::input::Input& in) { player.play(frame, in); };
  ASSERT_EQ(app.run(), 0);

  auto* gm = GameMaster::Instance();
  auto* pc = PlayerController::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(pc, nullptr);
  EXPECT_FALSE(player.sawDeath);
  // On to the endgame: the boss area has been reached.
  EXPECT_GT(pc->transform().position().z, 105.f);
  EXPECT_NE(gm->CurrentIngameMode(), INGAME_MODE::RUNNING);

  // Both gates (+10, +5), then the enemy's 20 taken off in the fight.
  auto& e = app.engine();
  auto* enemy = e.findObjectOfType<OnWayEnemyController>(true);
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_EQ(pc->SlayedEnemies(), 1);

  // Five coins in the middle, two for the enemy (its attack / 10), five dropped from the sky.
  ASSERT_GE(player.goldAtStart, 0);
  EXPECT_EQ(gm->currentFakeGold->Value() - player.goldAtStart, 5 + 2 + 5);
  EXPECT_EQ(gm->IngameRewards()[0].quantity, gm->currentFakeGold->Value());
  EXPECT_EQ(gm->currentFakeKey->Value(), 1);
  EXPECT_EQ(gm->IngameRewards()[1].quantity, 1);
  EXPECT_TRUE(gm->isKeyCollected->Value());
  auto* key = e.findObjectOfType<Key>(true);
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(key->gameObject().activeSelf());

  // Every hazard was dodged: none broke.
  const auto hazards = e.findObjectsOfType<HazardObstacle>(true);
  EXPECT_EQ(hazards.size(), 12u);  // the pit breaks nothing and is not counted
  for (auto* h : hazards) EXPECT_FALSE(h->IsBroken()) << h->gameObject().name();
}

}  // namespace
