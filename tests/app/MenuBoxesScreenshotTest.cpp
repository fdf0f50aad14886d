/*
 * Opens each menu box over the home screen in a run without a screen, then counts pixels by colour
 * in the saved picture to tell whether the box's parts are drawn. A table of BoxShot values feeds
 * one parameterized test. The driver's single step waits for the home screen and the open cover
 * and opens the box by its channel name. Once the run has ended, each spot is looked up by its
 * object path, so the app must stay alive until the last check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FlowDriver.h"
#include "ShotPicture.h"
#include "game/GameApp.h"
#include "ui/boxes/MenuBoxOpener.h"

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

bool light(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 215; }
// The margin over green keeps cyan out: (100, 180, 210) fails, as 210 is not above 220.
bool blue(Rgb c) { return c.b > 190 && c.r < 140 && c.b > c.g + 40; }
// Red, green and blue must fall in steps of more than 10, so white and greys fail while (200, 150,
// 110) passes.
bool skin(Rgb c) { return c.r > 150 && c.g > 100 && c.b > 60 && c.r > c.g + 10 && c.g > c.b + 10; }

// What a box must show once open: a spot (a path and a design offset), its size and colour, and
// how many pixels of it must match.
struct Spot {
  std::string path;
  glm::vec2 offset;
  int half;
  std::function<bool(Rgb)> is;
  // An inclusive minimum in picture pixels, so it depends on the window size set by the test.
  int least;
  const char* what;
};
struct BoxShot {
  // Also names the save folder and the test case, so it must differ between entries.
  const char* channel;
  const char* panel;
  std::vector<Spot> spots;
};

class MenuBoxesScreenshotTest : public ::testing::TestWithParam<BoxShot> {};

// Each box opened over the home screen, in a window of the game's size without a screen.
TEST_P(MenuBoxesScreenshotTest, TheBoxShowsWhatItHolds) {
  const BoxShot& shot = GetParam();
  const auto dir = flow_driver::freshSaveDir(std::string("shot-box-") + shot.channel);
  RunOptions o;
  o.saveDir = dir.string();
  o.screenshot = (dir / "shot.png").string();
  o.mute = true;
  o.width = kWidth;
  o.height = kHeight;
  // The wait for the home screen and the box's opening must both fit in this budget; finishing the
  // driver's step doesn't end the run.
  o.frames = 200;
  GameApp app(o);
  Driver d;
  d.then(
      "home", [] { return flow_driver::homeScreenShown() && flow_driver::coverOpen(); },
      [&](engine::input::Input&) {
        EXPECT_TRUE(Runner::Core::UI::OpenMenuBox(*engine::Engine::current(), shot.channel));
      });
  app.script = [&d](long long frame, engine::input::Input& in) { d.step(frame, in); };
  ASSERT_EQ(app.run(), 0);
  ASSERT_TRUE(d.done()) << d.waitingFor();
  auto* panel = find(shot.panel);
  ASSERT_TRUE(panel && panel->activeInHierarchy()) << shot.panel;
  Picture pic(o.screenshot);
  ASSERT_TRUE(pic.px) << "no PNG written";
  // A miss doesn't stop the loop, so one run reports every spot that fails.
  for (auto& s : shot.spots)
    EXPECT_GE(pic.count(at(s.path, s.offset), s.half, s.is), s.least) << s.what;
}

// Spots append child names to these roots. The shop's stops at its panel, and the rating box has
// one more level, "Rate".
const std::string kDaily = "Menu Boxes/Daily Reward Box/Panel/Window";
const std::string kWheel = "Menu Boxes/Lucky Wheel Box/Panel/Window";
const std::string kShop = "Menu Boxes/Shop Box/Panel";
const std::string kSettings = "Menu Boxes/Settings Box/Panel/Window";
const std::string kRate = "Menu Boxes/Rating Box/Rate/Panel/Window";

INSTANTIATE_TEST_SUITE_P(
    Boxes, MenuBoxesScreenshotTest,
    ::testing::Values(
        BoxShot{"Show daily box",
                "Menu Boxes/Daily Reward Box/Panel",
                {{kDaily, {0, 600}, 20, light, 600, "the calendar's paper"},
                 {kDaily + "/Claim", {0, 0}, 20, green, 600, "the claim button of the first day"}}},
        BoxShot{"Show spin box",
                "Menu Boxes/Lucky Wheel Box/Panel",
                {{kWheel + "/Spin/Hub", {0, 0}, 8, yellow, 150, "the wheel's hub"},
                 {kWheel + "/Spin/Wheel", {0, 0}, 150, blue, 2000, "the blue slices"},
                 {kWheel + "/Spin/Wheel", {0, 0}, 150, yellow, 2000, "the gold slices"},
                 {kWheel + "/Free Spin", {0, 0}, 20, green, 600, "the free spin"}}},
        BoxShot{"Show shop box",
                "Menu Boxes/Shop Box/Panel",
                {{kShop + "/Hero Name", {0, 400}, 200, skin, 40, "the hero preview's head"},
                 {kShop + "/Lists/Heroes/Content/Page 0/Cell 1",
                  {0, 0},
                  40,
                  light,
                  600,
                  "a hero's cell"}}},
        BoxShot{"Show settings box",
                "Menu Boxes/Settings Box/Panel",
                {{kSettings + "/Music/On", {0, 0}, 20, green, 600, "music on"},
                 {kSettings + "/Vibration/Off",
                  {-200, 0},
                  10,
                  [](Rgb c) { return !green(c); },
                  300,
                  "vibration off"}}},
        BoxShot{"Show rate box",
                "Menu Boxes/Rating Box/Rate/Panel",
                {{kRate + "/Stars/Star 5", {0, 0}, 12, yellow, 300, "five stars chosen"},
                 {kRate + "/Confirm", {0, 0}, 20, green, 600, "the rate button"}}}),
    [](const ::testing::TestParamInfo<BoxShot>& info) {
      // Test names can't hold spaces: "Show shop box" becomes "Showshopbox".
      std::string n = info.param.channel;
      std::erase(n, ' ');
      return n;
    });

}  // namespace
