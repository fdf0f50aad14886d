#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FlowDriver.h"
#include "ShotPicture.h"
#include "core/SaveGame.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "messaging/Variable.h"

using flow_driver::Driver;
using flow_driver::find;

namespace {
using shot_picture::at;
using shot_picture::green;
using shot_picture::kHeight;
using shot_picture::kWidth;
using shot_picture::Picture;
using shot_picture::Rgb;
using shot_picture::yellow;

bool white(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool grey(Rgb c) {
  return std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 30 && c.r > 70 && c.r < 200;
}
bool skin(Rgb c) {
  return c.r > 225 && c.g > 170 && c.g < 245 && c.b > 140 && c.b < 225 && c.r > c.b + 15;
}

// Runs the game from the splash with a window of the default size but no screen, steps the
// driver's script, and writes the last frame once the driver is done (then a few more frames).
struct ShotRun {
  std::filesystem::path dir;
  std::string file;
  RunOptions o;
  explicit ShotRun(const std::string& tag) : dir(flow_driver::freshSaveDir(tag)) {
    file = (dir / "shot.png").string();
    o.saveDir = dir.string();
    o.screenshot = file;
    o.mute = true;
    o.width = kWidth;
    o.height = kHeight;
  }
};

void seedGold(int gold) {
  Runner::Core::SaveGame::SaveRecord("Inventory",
                                     {{"slots", {{{"itemID", "dollar"}, {"quantity", gold}}}}});
}
}  // namespace

// The home screen over Level 1: the level number, the level strip with its first step current,
// the owned gold and keys with their icons, and the upgrade panels with a price to pay.
TEST(FlowScreenshotTest, TheHomeScreenOverTheFirstLevel) {
  ShotRun run("shot-home");
  run.o.frames = 90;
  GameApp app(run.o);
  app.onEngineReady = [](engine::Engine&) { seedGold(250); };
  ASSERT_EQ(app.run(), 0);
  ASSERT_TRUE(flow_driver::homeScreenShown());
  ASSERT_TRUE(flow_driver::coverOpen());
  Picture pic(run.file);
  ASSERT_TRUE(pic.px) << "no PNG written";
  ASSERT_EQ(pic.w, kWidth);

  EXPECT_GT(pic.count(at("UI/Home Screen/Level Title"), 30, white), 80) << "the level number";
  // Strip: the ring of the current step is gold, the steps to come are grey.
  EXPECT_GT(pic.count(at("UI/Home Screen/Level Strip/Node 0", {0, 46}), 2, yellow), 12);
  EXPECT_GT(pic.count(at("UI/Home Screen/Level Strip/Node 3", {0, 46}), 2, grey), 12);
  EXPECT_GT(pic.count(at("UI/Owned Gold/Coin"), 12, yellow), 200) << "the gold icon";
  EXPECT_GT(pic.count(at("UI/Owned Gold/Amount", {-40, 0}), 20, white), 40) << "250";
  EXPECT_GT(pic.count(at("UI/Keys/Key 1"), 14, grey), 30) << "three empty keys";
  // 250 gold buys either upgrade: the green buttons show.
  EXPECT_GT(pic.count(at("UI/Home Screen/Upgrades/Income Upgrade/Buy", {170, 0}), 6, green), 80);
  EXPECT_GT(pic.count(at("UI/Home Screen/Upgrades/Attack Upgrade/Buy", {170, 0}), 6, green), 80);
  EXPECT_GT(pic.count(at("UI/Home Screen/Upgrades/Income Upgrade/Buy/Coin"), 8, yellow), 100);
}

// A run under way: the home screen gone, the run's gold at the top and the progress bar below it
// with the level number and the finale awaiting it.
TEST(FlowScreenshotTest, TheHudMidRun) {
  ShotRun run("shot-hud");
  run.o.frames = 125;
  GameApp app(run.o);
  Driver d;
  d.then("home", [] { return flow_driver::homeScreenShown() && flow_driver::coverOpen(); });
  d.tapOn("UI/Tap Area/Caption");
  app.script = [&d](long long frame, engine::input::Input& in) { d.step(frame, in); };
  ASSERT_EQ(app.run(), 0);
  ASSERT_TRUE(d.done()) << d.waitingFor();
  ASSERT_NE(GameMaster::Instance(), nullptr);
  ASSERT_TRUE(GameMaster::Instance()->IsIngameIn(INGAME_MODE::RUNNING));
  ASSERT_FALSE(flow_driver::homeScreenShown());
  Picture pic(run.file);
  ASSERT_TRUE(pic.px) << "no PNG written";

  EXPECT_LT(pic.count(at("UI/Home Screen/Level Title"), 30, white), 20) << "the title is gone";
  EXPECT_GT(pic.count(at("UI/In-run Gold/Coin"), 12, yellow), 200) << "the run's gold";
  EXPECT_GT(pic.count(at("UI/In-run Gold/Amount", {-40, 0}), 20, white), 30) << "its amount";
  EXPECT_GT(pic.count(at("Level/In-run HUD/Progress Bar/Level", {0, 30}), 2, yellow), 10)
      << "the level badge of the progress bar";
  EXPECT_GT(pic.count(at("Level/In-run HUD/Progress Bar/Destination"), 16, green), 100)
      << "the boss shell awaiting level 1";
}

// The tutorial area of Level 1: the game slows down and the drag hint shows until the player
// steers.
TEST(FlowScreenshotTest, TheTutorialHint) {
  ShotRun run("shot-tutorial");
  run.o.frames = 400;
  GameApp app(run.o);
  Driver d;
  d.then("home", [] { return flow_driver::homeScreenShown() && flow_driver::coverOpen(); });
  d.tapOn("UI/Tap Area/Caption");
  d.then("hint", [] {
    auto* hint = find("UI/Tutorial Hint");
    return hint && hint->activeInHierarchy();
  });
  d.waitFrames(30);
  // The picture is taken at the end of the frame budget; the hint must last until then.
  app.script = [&d](long long frame, engine::input::Input& in) { d.step(frame, in); };
  ASSERT_EQ(app.run(), 0);
  ASSERT_TRUE(d.done()) << d.waitingFor();
  auto* hint = find("UI/Tutorial Hint");
  ASSERT_TRUE(hint && hint->activeInHierarchy()) << "the hint waits for the player to steer";
  Picture pic(run.file);
  ASSERT_TRUE(pic.px) << "no PNG written";
  EXPECT_GT(pic.count(at("UI/Tutorial Hint/Banner/Label"), 24, yellow), 100) << "DRAG TO STEER";
  EXPECT_GT(pic.count(at("UI/Tutorial Hint/Hand"), 24, skin), 150) << "the hand";
}
