/*
 * Renders small scenes offscreen and judges them by the pixels read back. Most tests start from
 * one hero scene, change it, draw it through the fixture, and project a world point to find the
 * pixel to inspect. Colour tests are loose where lighting plays a part and tight where the result
 * is exact. The renderer is shared by the whole suite, so tests destroy the textures and meshes
 * they create.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <fstream>
#include <set>

#include "GlFixture.h"
#include "engine/render/RenderFrame.h"

using namespace engine::render;

namespace {

// The factors apply from right to left: scale, then turn about Y, then move.
glm::mat4 trs(glm::vec3 p, glm::vec3 s, float yawDeg = 0.f) {
  return glm::translate(glm::mat4(1.f), p) *
         glm::rotate(glm::mat4(1.f), glm::radians(yawDeg), {0, 1, 0}) *
         glm::scale(glm::mat4(1.f), s);
}

DrawItem item(Primitive p, glm::mat4 world, glm::vec4 colour) {
  DrawItem d;
  d.primitive = p;
  d.world = world;
  d.material.colour = colour;
  return d;
}

// The runner's view: camera behind and above the hero, looking forward (+Z).
RenderFrame heroScene() {
  RenderFrame f;
  f.camera.position = {0.f, 3.f, -4.f};
  f.camera.rotation = CameraView::lookRotation(f.camera.position, {0.f, 0.5f, 4.f});
  f.camera.clearColour = {0.2f, 0.3f, 0.9f, 1.f};
  f.items.push_back(item(Primitive::Plane, trs({0, 0, 20}, {12, 1, 60}), {0.3f, 0.8f, 0.3f, 1.f}));
  // The 30 degree turn shows the camera two side faces, which light differently.
  f.items.push_back(
      item(Primitive::Box, trs({0, 0.5f, 4}, {1, 1, 1}, 30.f), {0.9f, 0.1f, 0.1f, 1.f}));
  // A yellow marker on the hero's right (+X).
  f.items.push_back(
      item(Primitive::Sphere, trs({2.5f, 0.5f, 4}, {0.6f, 0.6f, 0.6f}), {1.f, 0.9f, 0.f, 1.f}));
  return f;
}

// Repeats the camera's own transform on the CPU. After the division by w, y is flipped, because it
// points up in clip space while image rows run down. The point must lie in front of the camera.
glm::vec2 project(const RenderFrame& f, glm::vec3 world, int w, int h) {
  const glm::vec4 clip =
      f.camera.projectionMatrix(float(w) / float(h)) * f.camera.viewMatrix() * glm::vec4(world, 1);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (0.5f - ndc.y * 0.5f) * h};  // top-left origin
}

// The hero's unlit colour is about (230, 26, 26); the low red limit leaves room for shading.
bool isRed(glm::u8vec4 c) { return c.r > 120 && c.g < 70 && c.b < 70; }
bool isGreen(glm::u8vec4 c) { return c.g > 100 && c.g > c.r + 30 && c.g > c.b + 30; }
// Alpha is not compared.
bool near(glm::u8vec4 c, glm::u8vec4 want, int tol = 12) {
  return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol &&
         std::abs(c.b - want.b) <= tol;
}
glm::u8vec4 rgb8(glm::vec4 c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.f, 1.f) * 255.f)); }

// Counts over a square of 2 * radius + 1 pixels a side, leaving out pixels beyond the image. A
// radius of 4 looks at 81 pixels, so callers set their minimum against that.
int countIn(const Image& img, glm::ivec2 centre, int radius, bool (*pred)(glm::u8vec4)) {
  int n = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y)
    for (int x = centre.x - radius; x <= centre.x + radius; ++x)
      if (x >= 0 && y >= 0 && x < img.width && y < img.height && pred(img.at(x, y))) ++n;
  return n;
}

}  // namespace

class RendererTest : public GlFixture {};

TEST_F(RendererTest, HeroSceneShowsTheRedBoxOnTheGroundAndSavesAPng) {
  const RenderFrame f = heroScene();
  const Image img = draw(f);
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);

  std::set<uint32_t> colours;
  // Packs red, green and blue into one number and leaves alpha out, so only visible colours are
  // counted.
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "the frame is blank or flat";

  const glm::ivec2 hero(project(f, {0, 0.5f, 4}, kWidth, kHeight));
  EXPECT_GT(countIn(img, hero, 4, isRed), 70) << "no red hero around " << hero.x << "," << hero.y;
  const glm::ivec2 marker(project(f, {2.5f, 0.5f, 4}, kWidth, kHeight));
  EXPECT_GT(marker.x, hero.x + 40) << "+X is to the right on screen";
  EXPECT_GT(
      countIn(img, marker, 3, [](glm::u8vec4 c) { return c.r > 150 && c.g > 130 && c.b < 60; }),
      30);
  // Only near the hero: the corners are sky or ground.
  EXPECT_EQ(countIn(img, {10, 10}, 5, isRed), 0);
  // The ground (one-sided plane) faces the camera: culling and winding agree.
  EXPECT_GT(countIn(img, {kWidth / 2, kHeight - 10}, 5, isGreen), 100);
  EXPECT_TRUE(near(img.at(5, 5), rgb8(f.camera.clearColour), 2)) << "sky is the clear colour";
  // Lit faces differ: the box is not one flat colour.
  std::set<int> reds;
  // Reds are grouped in steps of 8, so rounding noise within one face does not pass for a second
  // shade.
  for (int y = hero.y - 25; y <= hero.y + 25; ++y)
    for (int x = hero.x - 25; x <= hero.x + 25; ++x)
      if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && isRed(img.at(x, y)))
        reds.insert(img.at(x, y).r / 8);
  EXPECT_GE(reds.size(), 2u);

  const std::string png = testOutputPath("hero_scene.png");
  // Saves the frame drawn last, so it has to come after draw().
  ASSERT_TRUE(renderer_->writePng(png));
  std::ifstream in(png, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with a non-text byte followed by these three letters. If the file could not
  // be read, the zeroed buffer fails here.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(RendererTest, MaterialEffectsChangeTheHero) {
  const glm::vec2 p = project(heroScene(), {0, 0.5f, 4}, kWidth, kHeight);
  const glm::ivec2 hero(p);
  struct Case {
    const char* name;
    void (*edit)(RenderFrame&);
    bool (*expect)(glm::u8vec4);
  };
  const Case cases[] = {
      {"flash turns it white",
       [](RenderFrame& f) {
         f.items[1].material.flash = {1, 1, 1, 1};
       },
       [](glm::u8vec4 c) { return c.r > 240 && c.g > 240 && c.b > 240; }},
      {"_FillAmount 0 cuts it away",
       [](RenderFrame& f) { f.items[1].material.properties.setFloat("_FillAmount", 0.f); },
       [](glm::u8vec4 c) { return !isRed(c); }},
      {"_Color tints it",
       [](RenderFrame& f) {
         // Multiplying by zero removes the red, and the little green in the base colour remains.
         f.items[1].material.properties.setVector("_Color", {0, 1, 1, 1});
       },
       [](glm::u8vec4 c) { return c.r < 60 && c.g > c.r; }},
      {"fog hides it past the end",
       [](RenderFrame& f) {
         // The fog is complete at distance 1, while the hero is about 8.4 from the camera, so only
         // the fog colour is left.
         f.fog = {true, {1, 1, 0}, 0.5f, 1.f};
       },
       [](glm::u8vec4 c) {
         return near(c, {255, 255, 0, 255}, 3);
       }},
      {"unlit shows the colour as is", [](RenderFrame& f) { f.items[1].material.unlit = true; },
       [](glm::u8vec4 c) {
         return near(c, rgb8({0.9f, 0.1f, 0.1f, 1.f}), 2);
       }},
      {"a half-transparent blue box in front mixes",
       [](RenderFrame& f) {
         // At z = 2 the line of sight to the hero passes y = 1.125, inside the pane's 0.05 to
         // 1.55. Being unlit, the pane adds a fixed half of full blue, about 128, over the halved
         // red.
         DrawItem glass =
             item(Primitive::Box, trs({0, 0.8f, 2.f}, {1.5f, 1.5f, 0.2f}), {0, 0, 1, 0.5f});
         glass.material.transparent = true;
         glass.material.unlit = true;
         f.items.push_back(glass);
       },
       [](glm::u8vec4 c) { return c.b > 100 && c.r > 50 && c.g < 60; }},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case keeps the edits from adding up.
    RenderFrame f = heroScene();
    c.edit(f);
    const Image img = draw(f);
    EXPECT_TRUE(c.expect(img.at(hero.x, hero.y)))
        << c.name << ": got " << int(img.at(hero.x, hero.y).r) << ","
        << int(img.at(hero.x, hero.y).g) << "," << int(img.at(hero.x, hero.y).b);
  }
}

TEST_F(RendererTest, ItemsBatchByMeshAndTexture) {
  const uint8_t px[4] = {255, 255, 255, 255};
  const TextureId tex = renderer_->createTexture(1, 1, px);
  RenderFrame f = heroScene();
  f.items.clear();
  const Primitive kinds[] = {Primitive::Box, Primitive::Sphere, Primitive::Cylinder};
  // The mesh repeats every 3 items and the texture every 2, so each of the 6 pairs gets 50 items.
  // The varying colours travel with the instances and must not split a batch.
  for (int i = 0; i < 300; ++i) {
    DrawItem d = item(kinds[i % 3], trs({(i % 10) - 5.f, 0.5f, 5.f + i / 10}, {0.5f, 0.5f, 0.5f}),
                      {float(i % 7) / 7.f, 0.5f, 0.5f, 1.f});
    if (i % 2) d.material.mainTexture = tex;
    f.items.push_back(d);
  }
  draw(f);
  const RenderStats& s = renderer_->lastStats();
  EXPECT_EQ(s.instances, 300);
  EXPECT_EQ(s.sceneDrawCalls, 6);
  renderer_->destroyTexture(tex);
}

TEST_F(RendererTest, AdditiveParticleBrightensWhereItIs) {
  RenderFrame f = heroScene();
  f.items.clear();
  f.camera.clearColour = {0.1f, 0.1f, 0.1f, 1.f};
  ParticleQuad q;
  q.position = {1.5f, 1.f, 3.f};
  q.size = 1.f;
  q.colour = {1.f, 0.8f, 0.2f, 1.f};
  q.additive = true;
  f.particles.push_back(q);
  const glm::ivec2 at(project(f, q.position, kWidth, kHeight));
  const Image img = draw(f);
  EXPECT_GT(img.at(at.x, at.y).r, 200);
  // The background of 0.1 is 25.5 in bytes, rounded to 26. The far corner must keep it, showing
  // that the quad adds light only where it is.
  EXPECT_TRUE(near(img.at(5, 5), {26, 26, 26, 255}, 2));
  EXPECT_EQ(renderer_->lastStats().particleDrawCalls, 1);
}

TEST_F(RendererTest, CustomMeshesAndTexturesLoadOrFailCleanly) {
  MeshData tri;
  tri.vertices = {{{-1, 0, 3}, {0, 0, -1}, {0, 0}},
                  {{1, 0, 3}, {0, 0, -1}, {1, 0}},
                  {{0, 2, 3}, {0, 0, -1}, {0, 1}}};
  // The second triangle repeats the first with reversed winding, so one of them survives culling
  // from either side.
  tri.indices = {0, 1, 2, 0, 2, 1};  // both sides
  const MeshId mesh = renderer_->createMesh(tri);
  ASSERT_TRUE(mesh.valid());
  MeshData broken = tri;
  // The index 7 points past the three vertices and also leaves the count at seven, which is not a
  // multiple of three. Creation must return an invalid id.
  broken.indices.push_back(7);
  EXPECT_FALSE(renderer_->createMesh(broken).valid());

  // A PNG written by us and read back as a texture.
  Image red;
  red.width = red.height = 2;
  red.rgba.assign(16, 255);
  // All 16 bytes start at 255; clearing green and blue leaves four opaque red pixels.
  for (int i = 0; i < 4; ++i) red.rgba[i * 4 + 1] = red.rgba[i * 4 + 2] = 0;
  const std::string path = testOutputPath("red.png");
  ASSERT_TRUE(writePng(red, path));
  const TextureId tex = renderer_->loadTexture(path);
  ASSERT_TRUE(tex.valid());
  EXPECT_EQ(renderer_->textureSize(tex), glm::ivec2(2, 2));
  EXPECT_FALSE(renderer_->loadTexture(testOutputPath("no-such.png")).valid());

  RenderFrame f = heroScene();
  f.items.clear();
  DrawItem d;
  d.mesh = mesh;
  d.material.mainTexture = tex;
  d.material.unlit = true;
  f.items.push_back(d);
  const Image img = draw(f);
  // At y = 0.7 the triangle still reaches 0.65 to each side, so this point is well inside it.
  const glm::ivec2 at(project(f, {0, 0.7f, 3}, kWidth, kHeight));
  // Without lighting the texture's red arrives unchanged, which covers saving, loading and
  // sampling together.
  EXPECT_TRUE(near(img.at(at.x, at.y), {255, 0, 0, 255}, 2));
  renderer_->destroyMesh(mesh);
  renderer_->destroyTexture(tex);
}
