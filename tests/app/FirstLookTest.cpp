#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/SaveGame.h"
#include "endgame/EmpoweringPanel.h"
#include "engine/core/Engine.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameApp.h"

// The first screen as a player sees it (the splash, "Home" and Level 1 behind the opened cover),
// rendered through the game without a screen, in portrait, landscape and odd window shapes.
namespace {

struct Box2 {
  glm::vec2 min{1e9f}, max{-1e9f};
  void add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  const unsigned char* at(int x, int y) const {
    return px.get() + (size_t(y) * size_t(w) + size_t(x)) * 4;
  }
};

// A screenshot run from the splash, once the cover has opened over the level; the app stays up
// so the scene can be asked about.
struct FirstScreen {
  std::filesystem::path dir;
  std::unique_ptr<GameApp> app;
  glm::vec2 size;
  Picture picture;

  explicit FirstScreen(glm::vec2 windowSize, int level = 1) : size(windowSize) {
    dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
          ("look-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunOptions o;
    o.saveDir = dir.string();
    o.screenshot = (dir / "first.png").string();
    o.frames = 60;
    o.width = int(size.x);
    o.height = int(size.y);
    o.mute = true;
    app = std::make_unique<GameApp>(o);
    if (level != 1)
      app->onEngineReady = [level](engine::Engine&) {
        Runner::Core::SaveGame::Save("CurrentLevel", level);
        Runner::Core::SaveGame::Save("CurrentLevelFake", level);
      };
    testing::internal::CaptureStdout();
    const int rc = app->run();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0);
    int n = 0;
    picture.px.reset(stbi_load(o.screenshot.c_str(), &picture.w, &picture.h, &n, 4));
  }

  // Where the hero's meshes land on screen.
  Box2 heroOnScreen() {
    Box2 b;
    auto* hero = app->engine().findObject("Hero");
    if (!hero) return b;
    for (auto* r : hero->getComponentsInChildren<engine::MeshRenderer>()) {
      using P = engine::render::Primitive;
      const float halfY = (r->primitive == P::Cylinder || r->primitive == P::Capsule) ? 1.f : 0.5f;
      const glm::mat4& m = r->transform().localToWorldMatrix();
      for (float x : {-0.5f, 0.5f})
        for (float y : {-halfY, halfY})
          for (float z : {-0.5f, 0.5f}) {
            const glm::vec3 world = glm::vec3(m * glm::vec4(x, y, z, 1.f));
            b.add(glm::vec2(engine::Camera::main()->worldToScreenPoint(world, size)));
          }
    }
    return b;
  }

  // An element's rectangle in window pixels.
  Box2 onScreen(const char* name) {
    Box2 b;
    auto* obj = app->engine().findObject(name);
    if (!obj) return b;
    auto* rt = obj->getComponent<engine::ui::RectTransform>();
    const auto r = rt->designRect();
    auto* canvas = rt->rootCanvas();
    b.add(canvas->designToWindow(r.min));
    b.add(canvas->designToWindow(r.max));
    return b;
  }

  int brightPixelsIn(const Box2& b) const {
    int n = 0;
    for (int y = std::max(0, int(b.min.y)); y < std::min(picture.h, int(b.max.y)); ++y)
      for (int x = std::max(0, int(b.min.x)); x < std::min(picture.w, int(b.max.x)); ++x) {
        const unsigned char* p = picture.at(x, y);
        if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++n;
      }
    return n;
  }
};

const glm::vec2 kShapes[] = {{540, 960}, {960, 540}, {400, 1000}, {1600, 600}};

std::string shape(glm::vec2 s) { return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)); }

}  // namespace

TEST(FirstLookTest, TheTapHintIsDrawnClearOfTheHero) {
  for (const glm::vec2 size : kShapes) {
    SCOPED_TRACE(shape(size));
    FirstScreen s(size);
    ASSERT_TRUE(s.picture.px);
    const Box2 hero = s.heroOnScreen();
    const Box2 caption = s.onScreen("Caption");
    const Box2 upgrades = s.onScreen("Income Upgrade");
    EXPECT_GT(hero.max.y, hero.min.y);
    EXPECT_GT(caption.min.y, hero.max.y) << "the caption starts above the hero's feet";
    EXPECT_LE(caption.max.y, upgrades.min.y + 1.f) << "the caption ends above the upgrades";
    EXPECT_LE(upgrades.max.y, size.y) << "the upgrades stay on screen";
    EXPECT_GT(s.brightPixelsIn(caption), 200) << "the caption is drawn";
  }
}

// Level 2 teaches the gates: its first pair stands in view as the level opens.
TEST(FirstLookTest, PowerGatesShowTheirValue) {
  for (const glm::vec2 size : {kShapes[0], kShapes[1]}) {
    SCOPED_TRACE(shape(size));
    FirstScreen s(size, 2);
    ASSERT_TRUE(s.picture.px);
    auto gates = s.app->engine().findObjectsOfType<EmpoweringPanel>();
    std::erase_if(gates, [](EmpoweringPanel* g) { return g->transform().position().z > 20.f; });
    ASSERT_EQ(gates.size(), 2u);
    for (auto* gate : gates) {
      auto* text = gate->powerText.get();
      ASSERT_NE(text, nullptr) << gate->gameObject().name();
      EXPECT_EQ(text->text, gate->Label());
      auto* rt = text->getComponent<engine::ui::RectTransform>();
      EXPECT_FALSE(rt->hidden());
      const Box2 label = s.onScreen(text->gameObject().name().c_str());
      const glm::vec3 panel = engine::Camera::main()->worldToScreenPoint(
          gate->gameObject().transform().position() + glm::vec3(0, 1.5f, 0), size);
      EXPECT_NEAR((label.min.x + label.max.x) / 2, panel.x, 2.f);
      EXPECT_NEAR((label.min.y + label.max.y) / 2, panel.y, 2.f);
      EXPECT_GT(s.brightPixelsIn(label), 20) << text->text << " is drawn";
    }
  }
}

TEST(FirstLookTest, GateLabelsTellAddingFromMultiplying) {
  EmpoweringPanel add, multiply;
  add.empoweringType = EMPOWERING_TYPE::ADD;
  add.empoweringValue = 10;
  multiply.empoweringType = EMPOWERING_TYPE::MULTIPLY;
  multiply.empoweringValue = 2;
  EXPECT_EQ(add.Label(), "+10");
  EXPECT_EQ(multiply.Label(), "x2");
}

// Below the horizon the picture is ground all the way to the window's edges: a pixel of the
// clear (sky) colour at the side, well below where the ground starts in the middle, would be
// the world's edge showing.
TEST(FirstLookTest, TheWorldFillsTheViewToItsEdges) {
  for (const glm::vec2 size : kShapes) {
    SCOPED_TRACE(shape(size));
    FirstScreen s(size);
    ASSERT_TRUE(s.picture.px);
    const glm::vec4 sky = engine::Camera::main()->backgroundColor * 255.f;
    auto isSky = [&](int x, int y) {
      const unsigned char* p = s.picture.at(x, y);
      return std::abs(p[0] - sky.r) < 3 && std::abs(p[1] - sky.g) < 3 && std::abs(p[2] - sky.b) < 3;
    };
    // The horizon: the lowest sky pixel in the middle column, found from below (the home
    // screen's title and strip sit in the sky above it).
    const int mid = s.picture.w / 2;
    int horizon = s.picture.h - 1;
    while (horizon > 0 && !isSky(mid, horizon)) --horizon;
    ASSERT_LT(horizon, s.picture.h / 2);
    int edges = 0;
    for (int y = horizon + int(0.08f * float(s.picture.h)); y < s.picture.h; ++y)
      for (int x : {0, 1, s.picture.w - 2, s.picture.w - 1}) edges += isSky(x, y) ? 1 : 0;
    EXPECT_EQ(edges, 0) << "horizon at row " << horizon;
  }
}
