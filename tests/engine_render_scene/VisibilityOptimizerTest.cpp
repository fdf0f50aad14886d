/*
 * Checks which meshes the scene renderer still puts into a frame when a visibility optimiser is
 * present. Every test builds a fresh small scene, changes the optimiser, its camera or the
 * renderer, and compares the names of the drawn meshes with the expected set. Names are recovered
 * from item positions, so the fixture depends on each mesh standing at a place of its own. Culling
 * is expected only while the optimiser is enabled and has a usable camera, and no level is
 * loading.
 */
#include "engine/render_scene/VisibilityOptimizer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/SceneRenderer.h"

namespace {

using engine::render::Primitive;

// A camera at (0, 2, -5) looking along +Z (60 degrees high, 100 far) and a handful of meshes
// around it, each named for where it stands.
struct World {
  engine::Engine engine;
  // Bound from the engine member, so engine has to stay declared above it: members are initialised
  // in the order of declaration.
  engine::Scene& scene = *engine.scenes().activeScene();
  engine::Camera* camera = nullptr;
  engine::SceneRenderer renderer;
  engine::render::RenderFrame frame;

  World() {
    auto& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<engine::Camera>();
    camera->farClipPlane = 100.f;
    cam.transform().setPosition({0, 2, -5});
    mesh("ahead", Primitive::Box, {0, 1, 10});
    mesh("far ahead", Primitive::Sphere, {0, 1, 90});
    mesh("beyond the far plane", Primitive::Box, {0, 1, 120});
    mesh("behind", Primitive::Capsule, {0, 1, -20});
    mesh("off to the side", Primitive::Cylinder, {30, 1, 10});
    mesh("high above", Primitive::Box, {0, 40, 10});
    // Stretched along Z so that it runs both ahead of and behind the camera. It is expected in
    // view whichever of the two ways the camera faces.
    mesh("the track under everything", Primitive::Plane, {0, 0, 60}, {4, 1, 200});
    renderer.aspect = 540.f / 960.f;
  }
  // Adds a root object. Give every mesh its own name and position, or drawn() can't tell them
  // apart.
  engine::GameObject& mesh(const std::string& name, Primitive p, glm::vec3 at,
                           glm::vec3 scale = glm::vec3(1.f)) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>().primitive = p;
    return o;
  }
  // The names of what the last frame draws, by position.
  std::set<std::string> drawn() {
    // The same frame object is passed on each call, so the result relies on collect replacing the
    // items of the call before.
    renderer.collect(engine, frame);
    std::set<std::string> out;
    for (auto& root : scene.roots())
      for (auto& item : frame.items)
        if (glm::vec3(item.world[3]) == root->transform().position() &&
            root->getComponent<engine::MeshRenderer>())
          out.insert(root->name());
    return out;
  }
};

const std::set<std::string> kEverything = {
    "ahead",           "far ahead",  "beyond the far plane",      "behind",
    "off to the side", "high above", "the track under everything"};
// At z = 10 the depth is 15, so the view reaches 15 x tan 30 = 8.7 up and down and 8.7 x 0.5625 =
// 4.9 sideways. That leaves out x = 30 and y = 40. The sphere at z = 90 has depth 95, inside the
// 100 limit; the box at z = 120 has 125.
const std::set<std::string> kInView = {"ahead", "far ahead", "the track under everything"};

}  // namespace

TEST(VisibilityOptimizerTest, WithItsCameraOnlyWhatTheCameraCanSeeIsDrawn) {
  World w;
  EXPECT_EQ(w.drawn(), kEverything) << "no optimiser: nothing is culled";
  auto& opt = w.scene.createObject("Optimizer").addComponent<engine::VisibilityOptimizer>();
  EXPECT_EQ(w.drawn(), kEverything) << "no camera yet";
  opt.setCamera(w.camera);
  EXPECT_EQ(w.drawn(), kInView);
  EXPECT_EQ(w.renderer.lastItemCount(), kInView.size());
  // Drawn and culled counts add up to the whole scene: 3 + 4 = 7.
  EXPECT_EQ(w.renderer.lastCulledCount(), kEverything.size() - kInView.size());
  // It follows the camera as it moves: turned round, the camera sees what was behind it.
  w.camera->transform().setEulerAngles({0, 180, 0});
  EXPECT_EQ(w.drawn(), std::set<std::string>({"behind", "the track under everything"}));
}

TEST(VisibilityOptimizerTest, APictureOfUnknownWidthIsNotCulledSideways) {
  World w;
  w.scene.createObject("Optimizer").addComponent<engine::VisibilityOptimizer>().setCamera(w.camera);
  // An aspect of 0 stands for an unknown width. Only the sideways limits are dropped: the mesh at
  // x = 30 comes back, while the one high above and those behind or too far stay culled.
  w.renderer.aspect = 0.f;
  auto expected = kInView;
  expected.insert("off to the side");
  EXPECT_EQ(w.drawn(), expected);
}

TEST(VisibilityOptimizerTest, ItCullsNothingWithoutALiveCameraOrWhileALevelLoads) {
  struct Case {
    const char* what;
    void (*act)(World&, engine::VisibilityOptimizer&);
    bool culls;
  };
  const Case cases[] = {
      {"a level is loading",
       [](World&, engine::VisibilityOptimizer& o) { o.setLevelLoading(true); }, false},
      {"the level has loaded but no camera was handed over yet",
       [](World&, engine::VisibilityOptimizer& o) {
         // Starting a load makes the optimiser let go of its camera, and ending the load does not
         // bring it back. Culling resumes only after setCamera, as the next case shows.
         o.setLevelLoading(true);
         o.setLevelLoading(false);
       },
       false},
      {"the next level's camera is handed over",
       [](World& w, engine::VisibilityOptimizer& o) {
         o.setLevelLoading(true);
         o.setLevelLoading(false);
         o.setCamera(w.camera);
       },
       true},
      {"its camera is switched off",
       [](World& w, engine::VisibilityOptimizer&) { w.camera->setEnabled(false); }, false},
      {"its camera is destroyed",
       [](World& w, engine::VisibilityOptimizer&) {
         engine::Engine::get().destroy(w.camera->gameObject());
         // The step runs before the next collect so that the destruction has been carried out by
         // then. From here on w.camera must not be used, and drawn() does not touch it.
         w.engine.step(0.02f);
       },
       false},
      {"the optimiser is switched off",
       [](World&, engine::VisibilityOptimizer& o) { o.setEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new World for each case, because the actions leave lasting changes such as a destroyed
    // camera.
    World w;
    auto& opt = w.scene.createObject("Optimizer").addComponent<engine::VisibilityOptimizer>();
    opt.setCamera(w.camera);
    // Proves that culling was working before the action, so a full set afterwards is the action's
    // doing.
    ASSERT_EQ(w.drawn(), kInView);
    c.act(w, opt);
    EXPECT_EQ(w.drawn(), c.culls ? kInView : kEverything);
  }
}

TEST(VisibilityOptimizerTest, TexturesOfMeshesOutOfViewLoadAtOnceAndEachPathOnce) {
  World w;
  w.scene.createObject("Optimizer").addComponent<engine::VisibilityOptimizer>().setCamera(w.camera);
  std::vector<std::string> loads;
  w.renderer.loadTexture = [&](const std::string& path) {
    loads.push_back(path);
    // Ids count up from 1 in load order, so the first path loaded gets id 1.
    return engine::render::TextureId{uint32_t(loads.size())};
  };
  // One of these two is out of view and both share a path. The path must be loaded once, and the
  // culled mesh must still receive its texture.
  for (const char* name : {"behind", "ahead"})
    w.scene.find(name)->getComponent<engine::MeshRenderer>()->setTexture("textures/a.png");
  w.scene.find("far ahead")->getComponent<engine::MeshRenderer>()->setTexture("textures/b.png");
  w.drawn();
  EXPECT_EQ(loads, (std::vector<std::string>{"textures/a.png", "textures/b.png"}));
  EXPECT_TRUE(w.scene.find("behind")->getComponent<engine::MeshRenderer>()->textureResolved());
  EXPECT_EQ(w.scene.find("behind")->getComponent<engine::MeshRenderer>()->material().mainTexture,
            engine::render::TextureId{1});
}
