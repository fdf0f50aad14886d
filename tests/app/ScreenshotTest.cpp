/*
 * Runs the game with rendering on, reads back the PNG it wrote and judges the pixels at the place
 * where the camera projects the hero. The first test builds a bare scene of its own, the second
 * loads the test level with a hero chosen in the save store. Both ask the main camera for the
 * screen point after run(), while the app still lives, so the camera must stand as it did for the
 * saved frame. The picture size is written out in each projection as well as in the options, and
 * the two must agree.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "core/SaveGame.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/RenderRegistry.h"
#include "engine/render_scene/VisibilityOptimizer.h"
#include "game/GameApp.h"
#include "player/PlayerController.h"
#include "player/PlayerIngameWardrobe.h"

namespace {
const glm::vec4 kHeroRed{0.9f, 0.1f, 0.1f, 1.f};

// The view stands here and the main camera must end up exactly here; the test compares the
// positions without tolerance.
const glm::vec3 kViewFrom{0, 3, -6};

// The main camera starts looking away; its brain takes it to the one virtual camera.
void buildScene(engine::Scene& s) {
  auto& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  cam.addComponent<engine::camera::CameraBrain>();
  cam.transform().setPosition({0, 20, 40});
  cam.transform().setEulerAngles({0, 180, 0});
  auto& view = s.createObject("View");
  view.transform().setPosition(kViewFrom);
  view.transform().setEulerAngles({20, 0, 0});
  auto& v = view.addComponent<engine::camera::VirtualCamera>();
  // With body and aim both doing nothing, the view keeps the position and angles set above, so the
  // brain has one fixed pose to reach.
  v.body = engine::camera::CameraBody::DoNothing;
  v.aim = engine::camera::CameraAim::DoNothing;
  s.createObject("Sun").addComponent<engine::Light>().transform().setEulerAngles({50, 30, 0});
  auto& ground = s.createObject("Ground");
  ground.transform().setLocalScale({8, 1, 40});
  ground.addComponent<engine::MeshRenderer>().primitive = engine::render::Primitive::Plane;
  ground.getComponent<engine::MeshRenderer>()->material().colour = {0.3f, 0.8f, 0.4f, 1.f};
  auto& hero = s.createObject("Hero");
  // The test projects this same point to find the hero in the picture; move both together.
  hero.transform().setPosition({1.f, 1.f, 2.f});
  auto& r = hero.addComponent<engine::MeshRenderer>();
  r.primitive = engine::render::Primitive::Capsule;
  r.material().colour = kHeroRed;
}
}  // namespace

// Renders without a screen (SDL's offscreen driver through EGL) and checks the picture: the
// frame is drawn from the camera brain's output.
TEST(ScreenshotTest, TheHeroIsDrawnWhereTheCameraSeesIt) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                   ("shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  RunOptions o;
  o.scene = "Shot";
  o.saveDir = dir.string();
  o.screenshot = (dir / "shot.png").string();
  o.frames = 3;
  o.width = 270;
  o.height = 480;
  o.mute = true;
  GameApp app(o);
  // The scene has to be registered before the run loads it by name, so this happens in the ready
  // hook.
  app.onEngineReady = [&](engine::Engine& e) {
    e.scenes().registerScene("Shot", [&](engine::Scene& s) { buildScene(s); });
  };
  ASSERT_EQ(app.run(), 0);
  auto* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  // Shows that the brain moved the camera from its start at (0, 20, 40); otherwise the projection
  // below would be for the wrong view.
  ASSERT_EQ(main->transform().position(), kViewFrom);
  const glm::vec3 expected = main->worldToScreenPoint({1.f, 1.f, 2.f}, {270.f, 480.f});
  int w = 0, h = 0, n = 0;
  // The 4 asks for RGBA whatever the file holds, which is why pixels are 4 bytes apart below. The
  // pointer frees the image through stb on every way out.
  std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(o.screenshot.c_str(), &w, &h, &n, 4),
                                                     stbi_image_free);
  ASSERT_TRUE(px) << "no PNG written";
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  // Rows lie one after another from the top: pixel (10, 2) in a width of 270 starts at byte (2 *
  // 270 + 10) * 4 = 2200. Callers keep x and y inside the picture.
  auto at = [&](int x, int y) { return px.get() + (size_t(y) * size_t(w) + size_t(x)) * 4; };
  // Not blank: more than one colour.
  bool varied = false;
  // Samples every seventh pixel against the corner and stops at the first difference; 3 bytes
  // leave alpha out.
  for (int y = 0; y < h && !varied; y += 7)
    for (int x = 0; x < w && !varied; x += 7) varied = std::memcmp(at(x, y), at(0, 0), 3) != 0;
  EXPECT_TRUE(varied);
  // Red near where the camera projects the hero.
  int red = 0;
  // A window of 25 by 25, 625 pixels at most, of which more than 100 must be red. That leaves room
  // for the capsule's outline and for a small shift.
  for (int dy = -12; dy <= 12; ++dy)
    for (int dx = -12; dx <= 12; ++dx) {
      const int x = int(expected.x) + dx, y = int(expected.y) + dy;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const unsigned char* p = at(x, y);
      // Wide limits around the hero's colour, since light and shade change its brightness; the
      // green ground does not pass them.
      if (p[0] > 150 && p[1] < 90 && p[2] < 90) ++red;
    }
  EXPECT_GT(red, 100) << "hero expected near " << expected.x << ", " << expected.y;
}

// The test level as the game shows it, with the hero chosen in an earlier session (the save
// store): the body wears that hero's skin.
TEST(ScreenshotTest, TheHeroWearsTheSkinChosenInTheShop) {
  struct Case {
    const char* hero;
    bool darkBody;  // the knight's steel is light, the ninja's cloth is nearly black
  };
  for (const Case c : {Case{"hero_knight", false}, Case{"hero_ninja", true}}) {
    SCOPED_TRACE(c.hero);
    const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-saves" /
                     ("skin-" + std::string(c.hero) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RunOptions o;
    o.scene = "Test Level";
    o.saveDir = dir.string();
    o.screenshot = (dir / "shot.png").string();
    o.frames = 3;
    o.width = 270;
    o.height = 480;
    o.mute = true;
    GameApp app(o);
    // Stands in for the earlier session: the choice must be in the save store before the level
    // dresses the hero.
    app.onEngineReady = [&](engine::Engine&) {
      Runner::Core::SaveGame::Save("ChoosedHero", c.hero);
    };
    ASSERT_EQ(app.run(), 0);
    auto* pc = PlayerController::Instance();
    ASSERT_NE(pc, nullptr);
    auto* body = pc->PlayerIngameWardrobe()->bodyRenderer.get();
    ASSERT_NE(body, nullptr);
    // The texture is named after the hero's id, so hero_ninja must give textures/hero_ninja.png.
    EXPECT_EQ(body->texture, "textures/" + std::string(c.hero) + ".png");
    // The level started, so the game handed its camera to the visibility optimiser.
    ASSERT_NE(engine::Camera::main(), nullptr);
    auto* optimizer = engine::RenderRegistry::of(app.engine()).visibilityOptimizer();
    ASSERT_NE(optimizer, nullptr);
    EXPECT_EQ(optimizer->cullingCamera(), engine::Camera::main());
    const glm::vec3 at =
        engine::Camera::main()->worldToScreenPoint(body->transform().position(), {270.f, 480.f});

    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px(
        stbi_load(o.screenshot.c_str(), &w, &h, &n, 4), stbi_image_free);
    ASSERT_TRUE(px) << "no PNG written";
    glm::vec3 sum{0.f};
    int count = 0;
    // Averages up to 7 by 7 = 49 pixels, so that a single highlight or edge does not decide the
    // result.
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = int(at.x) + dx, y = int(at.y) + dy;
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const unsigned char* p = px.get() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        sum += glm::vec3(p[0], p[1], p[2]);
        ++count;
      }
    // Also guards the division below when the whole window lies outside the picture.
    ASSERT_GT(count, 0) << "the body is off the picture at " << at.x << ", " << at.y;
    const glm::vec3 mean = sum / float(count);
    // The weights add up to 1, so luma stays on the 0 to 255 scale of the pixels. The gap between
    // the limits, 70 and 120, keeps a body of middling brightness from passing as either hero.
    const float luma = 0.3f * mean.r + 0.59f * mean.g + 0.11f * mean.b;
    if (c.darkBody)
      EXPECT_LT(luma, 70.f) << mean.r << " " << mean.g << " " << mean.b;
    else
      EXPECT_GT(luma, 120.f) << mean.r << " " << mean.g << " " << mean.b;
  }
}
