#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/BaseItem.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "game/GameApp.h"
#include "messaging/Channels.h"

namespace {

struct Shot {
  std::filesystem::path png;
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
};

// The test level rendered without a screen; `at` runs before frame `when`.
Shot shoot(const std::string& name, int frames, int when,
           const std::function<void(engine::Engine&)>& at) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("box-shot-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  RunOptions o;
  o.scene = "Test Level";
  o.saveDir = dir.string();
  o.screenshot = (dir / (name + ".png")).string();
  o.frames = frames;
  o.width = 540;
  o.height = 960;
  o.mute = true;
  GameApp app(o);
  app.script = [&](long long frame, engine::input::Input&) {
    if (frame == when) at(app.engine());
  };
  EXPECT_EQ(app.run(), 0);
  Shot s;
  s.png = o.screenshot;
  int n = 0;
  s.px.reset(stbi_load(o.screenshot.c_str(), &s.w, &s.h, &n, 4));
  return s;
}

EndGameEvent endOfLevel(engine::Engine& e, int state, int gold) {
  EndGameEvent ev;
  ev.state = state;
  ev.claimReward.push_back({e.assets().get<Runner::Core::BaseItem>("Gold"), gold});
  ev.claimReward.push_back({e.assets().get<Runner::Core::BaseItem>("Key"), 1});
  return ev;
}

}  // namespace

TEST(BoxScreenshotTest, TheWinPanel) {
  auto shot = shoot("win", 260, 10, [](engine::Engine& e) {
    e.assets().get<EndGameEventGameEvent>("End-game UI")->Raise(endOfLevel(e, 1, 1234));
  });
  ASSERT_TRUE(shot.px);
}

TEST(BoxScreenshotTest, TheReviveOffer) {
  auto shot = shoot("revive", 180, 10, [](engine::Engine& e) {
    e.assets().get<EndGameEventGameEvent>("End-game UI")->Raise(endOfLevel(e, 0, 80));
  });
  ASSERT_TRUE(shot.px);
}

TEST(BoxScreenshotTest, TheChestRoom) {
  auto shot = shoot("chest", 60, 10, [](engine::Engine& e) {
    e.assets().get<BoolGameEvent>("Open chest")->Raise(true);
  });
  ASSERT_TRUE(shot.px);
}
