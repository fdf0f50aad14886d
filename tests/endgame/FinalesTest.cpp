#include <gtest/gtest.h>

#include "EndgameWorld.h"
#include "core/SaveGame.h"
#include "endgame/EndgameCollectible.h"
#include "engine/render_scene/Camera.h"
#include "engine/ui/Text.h"

namespace {

using engine::input::InputEvent;

// --- The boss shell ---

struct ShellFinale : ::testing::Test {
  EndgameWorld world{1};
  BossShell& shell() { return *world.director->bossShell; }
  // Wins the fight and waits for the hero's kick (4.3 s after the win).
  void kick() {
    ASSERT_NO_FATAL_FAILURE(world.winTheFight());
    for (int i = 0; i < 400 && !shell().Flying(); ++i) world.w.step();
    ASSERT_TRUE(shell().Flying());
  }
  EndgameCollectible& wall(const std::string& name) {
    return *world.object(name)->getComponent<EndgameCollectible>();
  }
};

TEST_F(ShellFinale, TheBossLeavesItsShellAndTheWallsComeUp) {
  auto* walls = world.director->endgameCollectibles.get();
  EXPECT_FALSE(walls->activeSelf());
  EXPECT_FALSE(shell().gameObject().activeSelf());
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  world.w.step();
  EXPECT_TRUE(walls->activeSelf());
  EXPECT_EQ(world.w.cams->CurrentCamera(), TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA);
  EXPECT_EQ(wall("x5").rewardText->text, "x5");
  // The dying clip kneels at 0.8 s (the castle goes) and is gone at 2.6 s (the shell falls in).
  world.w.run(1.f);
  EXPECT_FALSE(world.director->castleBackground->activeSelf());
  EXPECT_FALSE(world.director->crown->activeSelf());
  EXPECT_EQ(world.played("castle_collapse"), 1);
  EXPECT_FALSE(shell().gameObject().activeSelf());
  world.w.run(2.f);
  EXPECT_FALSE(world.boss->BossController()->gameObject().activeSelf());
  EXPECT_TRUE(shell().gameObject().activeSelf());
  EXPECT_EQ(world.played("tortoiseshell_boss_turn"), 1);
  EXPECT_FALSE(shell().Flying());
}

TEST_F(ShellFinale, TheKickRaisesItAndTheCameraFollowsItsFlight) {
  const float y0 = shell().transform().position().y;
  ASSERT_NO_FATAL_FAILURE(kick());
  EXPECT_EQ(world.played("tortoiseshell_kick"), 1);
  world.w.run(0.38f);
  EXPECT_NE(world.w.cams->CurrentCamera(), TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA);
  world.w.run(0.04f);
  EXPECT_EQ(world.w.cams->CurrentCamera(), TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA);
  EXPECT_EQ(world.w.sound->CurrentMusic(), "tortoiseshell_fly");
  EXPECT_FLOAT_EQ(engine::RenderSettings::of(world.w.engine).fogEndDistance, 700.f);
  world.w.run(1.2f);
  EXPECT_NEAR(shell().transform().position().y, y0 + 8.f, 1e-3f);
  // Forward at its speed; the follower keeps pace on the centre line.
  const float z = shell().transform().position().z;
  world.w.run(1.f);
  EXPECT_NEAR(shell().transform().position().z - z, shell().movementSpeed, 0.4f);
  auto& follower = world.object("Boss Shell Follower")->transform();
  EXPECT_FLOAT_EQ(follower.position().x, 0.f);
  EXPECT_NEAR(follower.position().z, shell().transform().position().z, 0.4f);
}

TEST_F(ShellFinale, DraggingSteersItNeverBeyondThree) {
  ASSERT_NO_FATAL_FAILURE(kick());
  struct Case {
    float pixelsPerFrame;
    int frames;
    float x;
  };
  // Twice the hero's ratio, in world units per pixel-second; 50 frames a second.
  const float ratio = shell().SwipeRatio();
  EXPECT_FLOAT_EQ(ratio, 2.f * world.w.mover().freeStypeRunningSwipeRatio);
  float expected = 0.f;
  for (const Case c : {Case{5.f, 10, 0.f}, Case{400.f, 40, 3.f}, Case{-400.f, 80, -3.f}}) {
    expected = c.x != 0.f ? c.x : expected + c.pixelsPerFrame * float(c.frames) * ratio * 0.02f;
    world.w.drag(270.f, c.pixelsPerFrame, c.frames);
    EXPECT_NEAR(shell().transform().position().x, expected, 1e-3f) << c.pixelsPerFrame;
  }
}

TEST_F(ShellFinale, TheWallItHitsWinsTheLevelOneSecondLater) {
  ASSERT_NO_FATAL_FAILURE(kick());
  const int gold = world.gold();
  auto& x3 = wall("x3 Middle");
  // Flying straight on: through the first row's gap, into x3.
  for (int i = 0; i < 60 * 10 && shell().Flying(); ++i) world.w.step();
  ASSERT_FALSE(shell().Flying());
  EXPECT_FALSE(world.object("x3 Middle")->transform().find("Collider")->gameObject().activeSelf());
  EXPECT_TRUE(world.object("x5")->transform().find("Collider")->gameObject().activeSelf());
  EXPECT_TRUE(x3.bossShellCrushedFX->activeSelf());
  EXPECT_FALSE(world.director->bossShell->transform().find("Model")->gameObject().activeSelf());
  EXPECT_EQ(world.played("tortoiseshell_impact"), 1);
  const int collected = world.gold() - gold;
  EXPECT_EQ(collected, 10);  // the coins down the middle
  world.w.run(0.96f);
  EXPECT_EQ(world.w.gm->CurrentGameState(), GAME_STATE::INGAME);
  world.w.run(0.06f);
  EXPECT_EQ(world.w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_WINNING);
  EXPECT_EQ(world.gold(), (gold + collected) * 3);
  // A second touch (another wall in the same crash) wins nothing more.
  shell().OnTouchingEndgameCollectible(5);
  world.w.run(1.1f);
  EXPECT_EQ(world.gold(), (gold + collected) * 3);
}

TEST(EndgameWallTest, AMovableWallGoesOutAndBackForever) {
  struct Case {
    bool fromLeft;
    float sign;
  };
  for (const Case c : {Case{true, 1.f}, Case{false, -1.f}}) {
    EndgameWorld world(1);
    auto& scene = *world.w.engine.scenes().activeScene();
    auto& obj = scene.createObject("Moving Wall");
    obj.setActive(false);
    auto& wall = obj.addComponent<EndgameCollectible>();
    wall.movable = true;
    wall.startFromLeftSide = c.fromLeft;
    wall.movingRange = 2.f;
    wall.movingTimePerHaflCycle = 1.f;
    wall.movementCurve = engine::tween::Ease::Linear;
    obj.setActive(true);
    world.w.step();
    world.w.run(0.98f);
    EXPECT_NEAR(obj.transform().localPosition().x, 2.f * c.sign, 0.1f);
    world.w.run(1.f);
    EXPECT_NEAR(obj.transform().localPosition().x, 0.f, 0.1f);
    world.w.run(1.f);
    EXPECT_NEAR(obj.transform().localPosition().x, 2.f * c.sign, 0.1f);
  }
}

// --- The treasure ---

TEST(TreasureFinaleTest, TheChestSparklesOnceWhenTheHeroComesNear) {
  EndgameWorld world(4);
  auto* vfx = world.boss->BossController()->TreasureBossVfx();
  ASSERT_NE(vfx, nullptr);
  const glm::vec3 chest = vfx->transform().position();
  struct Case {
    float distance;
    bool sparkling;
  };
  for (const Case c : {Case{60.f, false}, Case{50.5f, false}, Case{50.f, true}, Case{80.f, true}}) {
    world.w.hero->transform().setPosition(chest - glm::vec3(0.f, 0.f, c.distance));
    world.w.step();
    EXPECT_EQ(vfx->ActivatedBlinkingStars(), c.sparkling) << c.distance;
    EXPECT_EQ(vfx->blinkingStarFx->activeSelf(), c.sparkling) << c.distance;
  }
}

TEST(TreasureFinaleTest, ABeatenChestBurstsOpenThenShines) {
  EndgameWorld world(4);
  auto* vfx = world.boss->BossController()->TreasureBossVfx();
  ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
  world.boss->OnBeingHitByPlayer(-1.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
  world.w.step();
  EXPECT_TRUE(vfx->treasureOpenningFx->activeSelf());
  EXPECT_FALSE(vfx->brightShiningFlyingUp->activeSelf());
  world.w.step();
  EXPECT_TRUE(vfx->brightShiningFlyingUp->activeSelf());
}

TEST(TreasureFinaleTest, TheCardShowsTheNextRewardAndWinsWithTheGoldUnchanged) {
  struct Case {
    int savedIndex;
    bool card;
  };
  // Two rewards still to give, then none (the list has five); a damaged index shows none.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{5, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.savedIndex);
    EndgameWorld world(4);
    Runner::Core::SaveGame::Save(CardThrower::kRewardIndexKey, c.savedIndex);
    auto* card = CardThrower::Instance();
    ASSERT_NO_FATAL_FAILURE(world.reachTheFight());
    const int gold = world.gold();
    world.boss->OnBeingHitByPlayer(-1.f, USUAL_BOSS_VULNERABLE_PART::UPPER_BODY);
    world.w.step();
    auto& cardObject = card->tweenPlayer->gameObject();
    EXPECT_EQ(cardObject.activeSelf(), c.card);
    if (c.card) {
      const auto item = OrbitEngine::Core::DatabaseItem::Instance()->Find(
          Runner::Core::GameConfig::Instance()->rewardEndGame[size_t(c.savedIndex)].item->ID);
      EXPECT_EQ(card->iconImage->sprite, item->GetIcon("Body"));
      EXPECT_EQ(world.w.gm->CurrentGameState(), GAME_STATE::INGAME);
      world.w.run(card->tweenPlayer->duration + 0.05f);
    }
    EXPECT_EQ(world.w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_WINNING);
    EXPECT_EQ(world.gold(), gold);
    world.w.run(0.55f);
    EXPECT_FALSE(cardObject.activeSelf());
  }
}

// --- The princess ---

TEST(PrincessFinaleTest, TheJailOpensAndThePrincessGivesHearts) {
  EndgameWorld world(5);
  auto* jail = world.director->jail.get();
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  EXPECT_TRUE(jail->gameObject().activeSelf());  // switched on at the boss's death
  world.w.run(0.82f + 1.2f);                     // kneeling at 0.8 s, the slide takes 1.2 s
  EXPECT_NEAR(jail->transform().localPosition().z, 35.5f, 1e-3f);
  world.w.run(1.f);
  EXPECT_EQ(world.w.cams->CurrentCamera(), TARGET_CAMERA::ELEVATOR_CAMERA);
  auto* princess = jail->princessController.get();
  jail->StartScenario();
  EXPECT_TRUE(jail->getComponent<engine::tween::TweenPlayer>()->isPlaying());
  EXPECT_EQ(world.w.sound->CurrentMusic(), "princess_soundtrack");
  EXPECT_EQ(world.played("princess_open_door"), 1);
  princess->OnStartMoving();
  world.w.step();
  EXPECT_EQ(princess->SelfAnimator()->currentStateName(), "Princess Running");
  princess->OnStoppedMoving();
  world.w.step();
  EXPECT_EQ(princess->SelfAnimator()->currentStateName(), "Princess Winning");
  // The winning dance gives hearts every loop; the heart sound plays once.
  world.w.run(3.f);
  EXPECT_TRUE(princess->winningFX->activeSelf());
  EXPECT_EQ(world.played("princess_heart"), 1);
}

TEST(PrincessFinaleTest, TheElevatorPassesTheGoldLevelsWithTheirSound) {
  EndgameWorld world(5);
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  // The rescue rides the elevator up 4 s into it; three gold levels lie on its way.
  world.w.run(13.5f);
  EXPECT_EQ(world.played("princess_elevator_point"), 3);
  EXPECT_EQ(world.w.gm->CurrentMenuMode(), MENU_MODE::ENDGAME_WINNING);
}

// --- Where the camera director meets the endgame ---

TEST(EndgameCamerasTest, TheBossZoomHoldsByBossAndFinale) {
  struct Case {
    int level;
    float hold;
    TARGET_CAMERA after;
    float afterAt;
  };
  // A chest is looked at for 1.5 s, then the running view; a turtle 3 s, then 1.62 s later the
  // fighting view.
  for (const Case c : {Case{4, 1.5f, TARGET_CAMERA::NORMAL_CAMERA, 2.5f},
                       Case{2, 3.f, TARGET_CAMERA::BOSS_FIGHTING_CAMERA, 5.62f}}) {
    SCOPED_TRACE(c.level);
    EndgameWorld world(c.level);
    ASSERT_NO_FATAL_FAILURE(world.reachTheBossArea());
    auto& cams = *world.w.cams;
    const float offsetZ = cams.normalCamera->followOffset.z;
    world.w.run(1.02f);
    EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::BOSS_ZOOMING_CAMERA);
    // Each wait ends at the first frame past it: the switch comes within a few frames.
    world.w.run(c.afterAt - 1.1f);
    EXPECT_NE(cams.CurrentCamera(), c.after);
    world.w.run(0.16f);
    EXPECT_EQ(cams.CurrentCamera(), c.after);
    // The braking step's draw-back is undone.
    EXPECT_NEAR(cams.normalCamera->followOffset.z, offsetZ - 0.1f, 1e-4f);
  }
}

TEST(EndgameCamerasTest, TheHighStrikerViewOpensTheMeterThreeSecondsAfterTheDeath) {
  EndgameWorld world(3);
  ASSERT_NO_FATAL_FAILURE(world.winTheFight());
  auto& cams = *world.w.cams;
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);
  world.w.run(2.96f);
  EXPECT_FALSE(world.meter()->IsRunning());
  world.w.run(0.06f);
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::HIGH_STRIKER_CAMERA);
  EXPECT_TRUE(world.meter()->IsRunning());
  EXPECT_EQ(cams.highStrikerCamera->follow.get(),
            &world.director->highStriker->refFlag->transform());
  // The striker rose when the boss was gone, and the hero stands ready by it.
  EXPECT_TRUE(world.director->highStriker->gameObject().activeSelf());
  world.w.run(1.f);
  EXPECT_FLOAT_EQ(world.director->highStriker->transform().localScale().x, 1.f);
  EXPECT_EQ(world.w.animator().LastRequestedAnimation(), "Pre Jumping");
}

}  // namespace
