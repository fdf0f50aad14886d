/*
 * Checks the small standalone effects: steady rotation, texture scrolling, group tinting and slow
 * motion, and that effect components can be read from JSON content. Each test builds its own
 * objects, steps the engine for a known time and compares the result with a value worked out by
 * hand. Two fake components stand in for a renderer and an audio source by implementing the
 * interfaces through which the effects reach them.
 */
#include "FxTestSupport.h"
#include "engine/audio_scene/IPitchedAudioSource.h"
#include "engine/input/Input.h"
#include "engine/render_scene/IRendererMaterials.h"
#include "engine/ui/Image.h"
#include "fx/AutoRotate.h"
#include "fx/AutoScrollUV.h"
#include "fx/GroupColorUI.h"
#include "fx/SC_SlowMotionEffect.h"

namespace fxtest {
namespace {

TEST_F(FxTest, AutoRotateTurnsAtItsRateInItsSpace) {
  const glm::quat tilt = engine::eulerToQuat({0.f, 0.f, 90.f});
  const glm::quat spin = engine::eulerToQuat({0.f, 90.f, 0.f});
  struct Case {
    engine::Space space;
    glm::quat expected;
  };
  // Order matters when quaternions are multiplied: a turn about the object's own axes goes on the
  // right of the starting tilt, a turn about the world axes on the left. The tilt makes the two
  // results differ, so a mixed-up space is caught.
  for (const Case c :
       {Case{engine::Space::Self, tilt * spin}, Case{engine::Space::World, spin * tilt}}) {
    auto& obj = scene.createObject("Spinner");
    obj.transform().setRotation(tilt);
    auto& r = obj.addComponent<AutoRotate>();
    r.rotationSpeed = {0.f, 45.f, 0.f};
    r.space = c.space;
    // 45 degrees a second for 128 / 64 = 2 s gives the 90 degrees of spin.
    frames(128);  // two seconds
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(obj.transform().rotation(), c.expected)), 1.f, 1e-4f)
        << int(c.space);
  }
}

// Has two material slots and knows only the "_MainTex" property; other slots or names are refused.
// Slot 1 starts at 0.5 so a scroll that ignored the starting offset would show.
struct FakeRenderer : engine::Component, engine::IRendererMaterials {
  std::vector<glm::vec2> offsets{{0.f, 0.f}, {0.5f, 0.f}};
  int materialCount() const override { return int(offsets.size()); }
  std::optional<glm::vec2> textureOffset(int slot, std::string_view property) const override {
    if (property != "_MainTex" || slot < 0 || slot >= materialCount()) return std::nullopt;
    return offsets[size_t(slot)];
  }
  bool setTextureOffset(int slot, std::string_view property, const glm::vec2& v) override {
    if (property != "_MainTex" || slot < 0 || slot >= materialCount()) return false;
    offsets[size_t(slot)] = v;
    return true;
  }
};

TEST_F(FxTest, AutoScrollUVMovesTheChosenMaterialsOffsetWithoutWrapping) {
  auto& obj = scene.createObject("Belt");
  auto& renderer = obj.addComponent<FakeRenderer>();
  auto& scroll = obj.addComponent<AutoScrollUV>();
  scroll.targetMaterialSlot = 1;
  scroll.scrollSpeed = {0.25f, 1.f};
  frames(64);
  // The scroll adds to the starting offset: 0.5 + 0.25 * 1 s = 0.75. After 4 s it is 0.5 + 0.25 *
  // 4 = 1.5, past 1 because nothing wraps.
  EXPECT_EQ(renderer.offsets[1], glm::vec2(0.75f, 1.f));
  frames(3 * 64);
  EXPECT_EQ(renderer.offsets[1], glm::vec2(1.5f, 4.f));
  EXPECT_EQ(renderer.offsets[0], glm::vec2(0.f));

  // No renderer, or no such slot: nothing happens.
  auto& bare = scene.createObject("Bare").addComponent<AutoScrollUV>();
  auto& wrongObj = scene.createObject("Wrong");
  auto& wrongRenderer = wrongObj.addComponent<FakeRenderer>();
  // The fake has slots 0 and 1 only, so slot 5 is out of range.
  wrongObj.addComponent<AutoScrollUV>().targetMaterialSlot = 5;
  frames(2);
  EXPECT_EQ(bare.Offset(), glm::vec2(0.f));
  EXPECT_EQ(wrongRenderer.offsets[1], glm::vec2(0.5f, 0.f));
}

TEST_F(FxTest, GroupColorUISetsOrMultipliesTheRememberedColours) {
  auto& obj = scene.createObject("Group");
  auto& a = scene.createObject("A", &obj.transform()).addComponent<engine::ui::Image>();
  auto& b = scene.createObject("B", &obj.transform()).addComponent<engine::ui::Image>();
  a.colour = {1.f, 0.5f, 0.f, 1.f};
  b.colour = {0.f, 1.f, 1.f, 0.5f};
  // Inactive while the fields are set, so enabling the group applies the finished settings once.
  obj.setActive(false);
  auto& group = obj.addComponent<GroupColorUI>();
  // The last ref is empty on purpose: the group has to pass over it.
  group.graphics = {a.ref<engine::ui::Graphic>(), b.ref<engine::ui::Graphic>(), {}};
  group.mul = true;
  group.color = {0.5f, 0.5f, 0.5f, 0.5f};
  obj.setActive(true);  // applied when enabled
  // Each channel is multiplied, alpha too: green is 0.5 * 0.5 = 0.25.
  EXPECT_EQ(a.colour, glm::vec4(0.5f, 0.25f, 0.f, 0.5f));
  EXPECT_EQ(b.colour, glm::vec4(0.f, 0.5f, 0.5f, 0.25f));
  group.SetColor(glm::vec4(1.f, 1.f, 1.f, 0.f));  // from the remembered colour, not compounded
  // Red returns to 1 * 1 = 1; multiplying the tinted colour instead would have left it at 0.5.
  EXPECT_EQ(a.colour, glm::vec4(1.f, 0.5f, 0.f, 0.f));
  EXPECT_EQ(group.Color(), glm::vec4(1.f, 1.f, 1.f, 0.f));

  group.mul = false;
  // The group still holds a ref to this image, so the next SetColor meets one that has gone empty.
  engine.destroyImmediate(b.gameObject());
  group.SetColor({0.2f, 0.3f, 0.4f, 1.f});
  // Without mul the new colour replaces the old one outright, so the image's own green of 0.5
  // plays no part.
  EXPECT_EQ(a.colour, glm::vec4(0.2f, 0.3f, 0.4f, 1.f));
}

struct FakeSource : engine::Component, engine::IPitchedAudioSource {
  float value = 1.f;
  float pitch() const override { return value; }
  void setPitch(float p) override { value = p; }
};

TEST_F(FxTest, SlowMotionTogglesOnQAndBendsThePitchOfTheSourcesFoundAtStart) {
  auto& input = engine.service<engine::input::Input>();  // where the effect reads keys
  // The hook begins a new input frame at the start of each engine step, before the effect looks
  // for key presses.
  engine.addHook(engine::FramePhase::BeginFrame, [&] { input.beginFrame(); });
  auto& music = scene.createObject("Music").addComponent<FakeSource>();
  music.value = 1.2f;
  auto& gone = scene.createObject("Gone").addComponent<FakeSource>();
  auto& slow = scene.createObject("Slow").addComponent<SC_SlowMotionEffect>();
  // A scale that neither mode uses, so the check for 1 proves that starting in normal mode sets
  // it.
  engine.time().setTimeScale(0.8f);
  frames(1);  // start: normal mode
  EXPECT_EQ(engine.time().timeScale(), 1.f);
  EXPECT_FLOAT_EQ(music.value, 1.2f);
  // The sources are gathered in the first step, so this one comes too late to be found. The one
  // destroyed next was found and must be passed over when the mode changes.
  auto& late = scene.createObject("Late").addComponent<FakeSource>();
  engine.destroyImmediate(gone.gameObject());

  auto press = [&](engine::input::Key k) {
    // Down and up get a step each, so the key is released before the next call and a second Q
    // counts as a new press.
    input.push(engine::input::InputEvent::keyDown(k));
    frames(1);
    input.push(engine::input::InputEvent::keyUp(k));
    frames(1);
  };
  press(engine::input::Key::W);
  EXPECT_FALSE(slow.slowMotionEnabled);
  press(engine::input::Key::Q);
  EXPECT_TRUE(slow.slowMotionEnabled);
  EXPECT_EQ(engine.time().timeScale(), 0.5f);
  // The pitch is the source's own value times the time scale: 1.2 * 0.5 = 0.6.
  EXPECT_FLOAT_EQ(music.value, 0.6f);
  EXPECT_EQ(late.value, 1.f);  // not known to the effect
  press(engine::input::Key::Q);
  EXPECT_EQ(engine.time().timeScale(), 1.f);
  // The original 1.2 comes back, not a plain 1.
  EXPECT_FLOAT_EQ(music.value, 1.2f);
}

TEST_F(FxTest, SlowMotionEnabledInContentSlowsFromTheStart) {
  auto& slow = scene.createObject("Slow").addComponent<SC_SlowMotionEffect>();
  // Set before the first step, because the effect applies its mode when it starts.
  slow.slowMotionEnabled = true;
  slow.slowMotionTimeScale = 0.25f;
  frames(1);
  EXPECT_EQ(engine.time().timeScale(), 0.25f);
}

TEST_F(FxTest, EffectTypesReadFromContent) {
  auto t = tmpl("Effects", R"([
    {"type": "AutoRotate", "rotationSpeed": [0, 30, 0], "space": "World"},
    {"type": "AutoScrollUV", "targetMaterialSlot": 2, "scrollSpeed": [0.1, 0]},
    {"type": "GroupColorUI", "mul": true, "color": [1, 0, 0, 1]},
    {"type": "SC_SlowMotionEffect", "slowMotionTimeScale": 0.3},
    {"type": "ParticleSystem", "rateOverTime": 0},
    {"type": "ParticleHomissile", "Force": 3, "delay": 0.2, "destination": [1, 2]},
    {"type": "PlayEffectByFrame", "playOnEnable": false,
     "effects": [{"clip": "Attack", "frames": [{"frame": 15, "fxObj": null, "removeOnFinishClip": true}]}]},
    {"type": "ParticlesPooling", "maxInstancesPerParticle": 4}
  ])");
  // All the components land on one object, so each can be fetched by its type.
  auto& obj = engine::instantiate(*t);
  EXPECT_EQ(obj.getComponent<AutoRotate>()->space, engine::Space::World);
  EXPECT_EQ(obj.getComponent<AutoScrollUV>()->targetMaterialSlot, 2);
  EXPECT_TRUE(obj.getComponent<GroupColorUI>()->mul);
  EXPECT_FLOAT_EQ(obj.getComponent<SC_SlowMotionEffect>()->slowMotionTimeScale, 0.3f);
  EXPECT_EQ(obj.getComponent<ParticleHomissile>()->Force, 3.f);
  EXPECT_EQ(obj.getComponent<ParticleHomissile>()->destination, glm::vec2(1.f, 2.f));
  auto* byFrame = obj.getComponent<PlayEffectByFrame>();
  ASSERT_EQ(byFrame->effects.size(), 1u);
  EXPECT_EQ(byFrame->effects[0].frames[0].frame, 15);
  EXPECT_TRUE(byFrame->effects[0].frames[0].removeOnFinishClip);
  // The object is active, so only playOnEnable being read as false keeps it from playing.
  EXPECT_FALSE(byFrame->IsPlaying());
  EXPECT_EQ(obj.getComponent<ParticlesPooling>()->maxInstancesPerParticle, 4);
}

}  // namespace
}  // namespace fxtest
