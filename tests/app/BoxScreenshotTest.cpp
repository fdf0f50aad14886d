#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "core/BaseItem.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "flow/GameMaster.h"
#include "game/GameApp.h"
#include "messaging/Channels.h"

namespace {

struct Shot {
  std::filesystem::path png;
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  // The mean colour (0..255) of the square of half-side r around a point of the design canvas
  // (1080 x 1920; the picture is half that size).
  glm::vec3 meanAt(glm::vec2 design, int r = 4) const {
    const int cx = int(design.x * float(w) / 1080.f), cy = int(design.y * float(h) / 1920.f);
    glm::vec3 sum{0.f};
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const unsigned char* p = px.get() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        sum += glm::vec3(p[0], p[1], p[2]);
        ++n;
      }
    return n ? sum / float(n) : sum;
  }
};

// Colours as the boxes' sprites draw them.
bool orange(glm::vec3 c) { return c.r > 200 && c.g > 100 && c.g < 210 && c.b < 110; }
bool green(glm::vec3 c) { return c.g > 130 && c.g > c.r + 40 && c.g > c.b + 40; }
bool gold(glm::vec3 c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool brown(glm::vec3 c) { return c.r > 100 && c.r > c.g + 25 && c.g > c.b && c.b < 90; }
bool darkPurple(glm::vec3 c) { return c.r < 70 && c.g < 60 && c.b < 100 && c.b > c.g; }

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
  app.script = [&](long long frame, engine::input::Input& in) {
    // A tap starts the run (and takes the "tap to play" caption away), as a player's would.
    if (frame == 2) in.push(engine::input::InputEvent::touchDown(0, {270, 480}));
    if (frame == 3) in.push(engine::input::InputEvent::touchUp(0, {270, 480}));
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

// The win panel four seconds in: the title, the gold counter, the main-reward card, the level's
// gold, the green three-times button and the orange "NEXT".
TEST(BoxScreenshotTest, TheWinPanel) {
  auto shot = shoot("win", 260, 10, [](engine::Engine&) {
    auto* gm = GameMaster::Instance();
    gm->OnPlayerCollectedGold(1234 - gm->currentFakeGold->Value());
    gm->OnEndGameWinningCallBack(1.f);  // as a finale ends
  });
  ASSERT_TRUE(shot.px) << shot.png;
  EXPECT_TRUE(orange(shot.meanAt({330, 1615}, 3))) << "NEXT";
  EXPECT_TRUE(green(shot.meanAt({320, 1420}, 3))) << "three times";
  EXPECT_TRUE(gold(shot.meanAt({372, 90}, 2))) << "the counter's coin, beside its star";
  const glm::vec3 card = shot.meanAt({250, 900}, 3);
  EXPECT_GT(card.r + card.g + card.b, 600.f) << "the white card";
}

// The revive offer a second in: the count-down ring has run down from the top, the green
// revive button waits, the give-up controls have not come yet.
TEST(BoxScreenshotTest, TheReviveOffer) {
  auto shot = shoot("revive", 50, 10, [](engine::Engine& e) {
    GameMaster::Instance()->OnPlayerDied(true);  // as the hero's death ends
    e.assets().get<EndGameEventGameEvent>("End-game UI")->Raise(endOfLevel(e, 0, 80));
  });
  ASSERT_TRUE(shot.px) << shot.png;
  EXPECT_TRUE(green(shot.meanAt({800, 1230}, 3))) << "revive";
  // The ring: still orange left of its top, already spent right of it.
  EXPECT_TRUE(orange(shot.meanAt({440, 578}, 2))) << "the time left";
  EXPECT_FALSE(orange(shot.meanAt({640, 578}, 2))) << "the time gone";
  const glm::vec3 giveUp = shot.meanAt({540, 1440}, 4);
  EXPECT_LT(giveUp.r + giveUp.g + giveUp.b, 450.f) << "no \"No, thanks\" yet";
}

// The chest room: the top band and the bottom panel, nine closed chests, and the 3D hero on
// the backdrop in the window between them.
TEST(BoxScreenshotTest, TheChestRoom) {
  auto shot = shoot("chest", 60, 10, [](engine::Engine& e) {
    e.assets().get<BoolGameEvent>("Open chest")->Raise(true);
  });
  ASSERT_TRUE(shot.px) << shot.png;
  EXPECT_TRUE(darkPurple(shot.meanAt({100, 1850}, 4))) << "bottom panel";
  for (glm::vec2 chest : {glm::vec2{240, 1030}, glm::vec2{540, 1235}, glm::vec2{840, 1440}})
    EXPECT_TRUE(brown(shot.meanAt(chest + glm::vec2(-70, 0), 2))) << chest.x << ", " << chest.y;
  // The backdrop's purple at the window's edge, and something else (the hero) in its middle:
  // the level's labels (the running hero's power, right there on screen) stay behind the
  // backdrop.
  const glm::vec3 backdrop = shot.meanAt({60, 300}, 3);
  EXPECT_GT(backdrop.b, backdrop.g + 40.f);
  const glm::vec3 hero = shot.meanAt({540, 460}, 3);  // the hero's chest
  EXPECT_GT(glm::length(hero - backdrop), 40.f);
}

// The banner before the box half a second after a win, as the remote setting has it by
// default: a dark band with "YOU WIN!" over the running level, and no box yet.
TEST(BoxScreenshotTest, TheWonBanner) {
  auto shot = shoot("banner", 40, 10, [](engine::Engine& e) {
    auto ev = endOfLevel(e, 1, 120);
    ev.enablePreEndGame = true;
    e.assets().get<EndGameEventGameEvent>("End-game UI")->Raise(ev);
  });
  ASSERT_TRUE(shot.px) << shot.png;
  EXPECT_TRUE(darkPurple(shot.meanAt({60, 700}, 3))) << "the band";
  EXPECT_FALSE(darkPurple(shot.meanAt({60, 500}, 3))) << "above the band: the level";
  EXPECT_FALSE(orange(shot.meanAt({330, 1615}, 3))) << "no box yet";
}
