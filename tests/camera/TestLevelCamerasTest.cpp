#include <gtest/gtest.h>

#include "DirectorWorld.h"
#include "engine/render_scene/SceneRenderer.h"
#include "player/HeroWorld.h"

using engine::input::InputEvent;

namespace {
void steerRight(HeroWorld& w) {
  glm::vec2 p{500.f, 500.f};
  w.input->push(InputEvent::touchDown(1, p));
  w.step();
  for (int i = 0; i < 8; ++i) {
    p.x += 600.f;
    w.input->push(InputEvent::touchMove(1, p));
    w.step();
  }
  w.input->push(InputEvent::touchUp(1, p));
  w.step();
}
}  // namespace

// The test level's cameras through a run: the intro view, the running view behind the hero, a
// jump, and the zoom on the boss, always drawn from the brain on the main camera.
TEST(TestLevelCamerasTest, TheLevelsCamerasFollowTheRunToTheBoss) {
  HeroWorld w({.codeLevel = false});
  ASSERT_NE(w.loadScene("Test Level"), nullptr);
  ASSERT_NE(w.cams, nullptr);
  w.run(0.5f);
  auto& cams = *w.cams;
  ASSERT_NE(cams.CameraBrain(), nullptr);
  ASSERT_EQ(cams.cachedCamerasList().size(), size_t(kCameraCount));
  for (int i = 0; i < kCameraCount; ++i) {
    auto* cam = cams.cachedCamerasList()[size_t(i)].get();
    ASSERT_NE(cam, nullptr) << i;
    EXPECT_EQ(cam->gameObject().name(), cameraName(TARGET_CAMERA(i)));
  }
  auto& blends = *cams.CameraBlends();
  ASSERT_GE(blends.size(), 2u);
  EXPECT_EQ(blends[0].from, "Normal Camera");
  EXPECT_EQ(blends[0].to, "Jumping Camera");
  EXPECT_EQ(blends[1].from, "Jumping Camera");
  EXPECT_EQ(blends[1].to, "Normal Camera");

  auto* main = engine::Camera::main();
  ASSERT_EQ(main, cams.mainCamera.get());
  auto* intro = cams.Camera(TARGET_CAMERA::INTRO_CAMERA);
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::INTRO_CAMERA);
  EXPECT_EQ(main->transform().position(), intro->transform().position());
  engine::SceneRenderer renderer;
  engine::render::RenderFrame frame;
  renderer.collect(w.engine, frame);
  EXPECT_EQ(frame.camera.position, intro->transform().position());
  EXPECT_FLOAT_EQ(frame.camera.fovDegrees, intro->lens.fieldOfView);

  // Running: the view sits behind and above the hero, on the track's centre line.
  w.tapToPlay();
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);
  steerRight(w);  // past the pit on its right
  w.run(1.5f);
  ASSERT_FALSE(cams.CameraBrain()->IsBlending());
  auto* normal = cams.Camera(TARGET_CAMERA::NORMAL_CAMERA);
  const glm::vec3 hero = w.hero->transform().position();
  ASSERT_GT(hero.x, 1.f);
  EXPECT_NEAR(main->transform().position().x, 0.f, 1e-4f);
  EXPECT_NEAR(main->transform().position().z, hero.z + normal->followOffset.z, 1e-3f);
  EXPECT_NEAR(main->transform().position().y, hero.y + normal->followOffset.y, 0.1f);

  // A jump shows the jumping view for the rise, blended over the rise less 0.15 s.
  w.mover().OnTryingToJump(12.f, false, 0.f, 0.5f, 0.7f);
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::JUMPING_CAMERA);
  w.step();
  auto into = cams.CameraBrain()->activeBlend();
  ASSERT_TRUE(into);
  EXPECT_NEAR(into->definition.time, 0.35f, 1e-6f);
  w.run(0.6f);
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);

  // On to the boss area; a second after the trigger the view closes in on the boss.
  for (int i = 0; i < 600 && w.gm->CurrentIngameMode() != INGAME_MODE::ENDGAME_BATTLE_CRY; ++i)
    w.step();
  ASSERT_EQ(w.gm->CurrentIngameMode(), INGAME_MODE::ENDGAME_BATTLE_CRY);
  w.run(1.1f);
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::BOSS_ZOOMING_CAMERA);
  w.run(1.5f);
  auto* boss = w.engine.findObject("Boss Container");
  ASSERT_NE(boss, nullptr);
  const glm::vec3 toBoss = glm::normalize(boss->transform().position() + glm::vec3(0, 2.4f, 0) -
                                          main->transform().position());
  EXPECT_GT(glm::dot(main->transform().forward(), toBoss), 0.99f);
}
