#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"

// The shipped test level driven like a player would: a tap on the screen starts the run
// (through the UI's tap area and the tap-to-play channel), and a drag steers.
TEST(PlayThroughTest, ATapStartsTheRunAndADragSteers) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("play-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunOptions o;
  o.headless = true;
  o.scene = "Test Level";
  o.saveDir = dir.string();
  o.frames = 150;
  GameApp app(o);
  using engine::input::InputEvent;
  app.script = [](long long frame, engine::input::Input& in) {
    if (frame == 5) in.push(InputEvent::touchDown(0, {270, 480}));
    if (frame == 6) in.push(InputEvent::touchUp(0, {270, 480}));
    if (frame == 60) in.push(InputEvent::touchDown(1, {270, 700}));
    if (frame > 60 && frame < 90)
      in.push(InputEvent::touchMove(1, {270.f + float(frame - 60) * 6.f, 700}));
    if (frame == 90) in.push(InputEvent::touchUp(1, {450, 700}));
  };
  ASSERT_EQ(app.run(), 0);
  auto* hero = app.engine().findObject("Hero");
  ASSERT_NE(hero, nullptr);
  const float heroX = hero->transform().position().x;
  const float heroZ = hero->transform().position().z;
  ASSERT_NE(GameMaster::Instance(), nullptr);
  const GAME_STATE state = GameMaster::Instance()->CurrentGameState();
  EXPECT_EQ(state, GAME_STATE::INGAME);
  EXPECT_GT(heroZ, 3.f);   // it ran forward
  EXPECT_GT(heroX, 0.3f);  // and the drag to the right steered it right
  EXPECT_LE(heroX, 1.5f);  // within the track's clamp
}
