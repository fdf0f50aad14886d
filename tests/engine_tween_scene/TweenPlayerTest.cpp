/*
 * Drives a TweenPlayer through engine frames and checks the values it writes, its arrival events
 * and its play state. Some tests build the player in code, with a scale running from 0 to 1 so
 * that the scale reads directly as play progress. The others build it from JSON templates through
 * the type registry and the asset database, including content that must be rejected with a telling
 * error.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTweenSupport.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/tween/scene/TweenSceneTypes.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::tween;
using tweenscene::expectVec;

namespace {

// A pass lasts 0.5 s, so 0.125 s of play moves the scale by 0.25. The counters add up over a whole
// test unless it resets them.
struct PlayerTest : tweenscene::SceneTweenFixture {
  GameObject* obj = nullptr;
  TweenPlayer* player = nullptr;
  int forward = 0, back = 0;
  PlayerTest() {
    obj = &object("Panel");
    player = &obj->addComponent<TweenPlayer>();
    player->duration = 0.5f;
    auto& s = player->add<ScaleAnimation>();
    s.from = glm::vec3(0.f);
    s.to = glm::vec3(1.f);
    player->onForwardArrived.addListener([this] { ++forward; });
    player->onBackArrived.addListener([this] { ++back; });
  }
  float scale() const { return obj->transform().localScale().x; }
};

TEST_F(PlayerTest, PlaysForwardAndBackFromWhereItIs) {
  player->playForward();
  seconds(0.25f);
  EXPECT_NEAR(scale(), 0.5f, 1e-4f);
  EXPECT_EQ(forward, 0);
  seconds(0.25f);
  EXPECT_NEAR(scale(), 1.f, 1e-6f);
  EXPECT_EQ(forward, 1);
  EXPECT_FALSE(player->isPlaying());

  player->playBackward();
  seconds(0.125f);
  EXPECT_NEAR(scale(), 0.75f, 1e-4f);
  // Turning keeps the position: from 0.75 the remaining quarter takes 0.125 s. The interrupted way
  // back counts no arrival, which is why back is 1 at the end of the test, not 2.
  player->playForward();  // turns round mid-way
  seconds(0.125f);
  EXPECT_NEAR(scale(), 1.f, 1e-6f);
  EXPECT_EQ(forward, 2);
  player->playBackward();
  seconds(0.5f);
  EXPECT_NEAR(scale(), 0.f, 1e-6f);
  EXPECT_EQ(back, 1);
}

TEST_F(PlayerTest, WrapModesAtTheEnds) {
  struct Case {
    PlayWrap wrap;
    float after;  // seconds of play
    float scale;
    int forward, back;
    bool playing;
  };
  const Case cases[] = {
      {PlayWrap::Clamp, 1.25f, 1.f, 1, 0, false},
      {PlayWrap::Loop, 1.25f, 0.5f, 2, 0, true},      // 2.5 passes
      {PlayWrap::PingPong, 1.25f, 0.5f, 1, 1, true},  // up, down, half up again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.wrap));
    forward = back = 0;
    // The cases share one player, and the last may have left it at the end; the expected numbers
    // count from position 0.
    player->sample(0.f);
    player->wrapMode = c.wrap;
    player->playForward();
    seconds(c.after);
    EXPECT_NEAR(scale(), c.scale, 1e-4f);
    EXPECT_EQ(forward, c.forward);
    EXPECT_EQ(back, c.back);
    EXPECT_EQ(player->isPlaying(), c.playing);
    // Loop and PingPong are still playing here and would run on into whatever follows.
    player->stop();
  }
}

TEST_F(PlayerTest, AnimationsPlayInTheirOwnSpanOnTheObjectTheyName) {
  auto& icon = object("Icon", obj);
  auto& fade = player->add<AlphaAnimation>();
  auto& group = icon.addComponent<ui::CanvasGroup>();
  fade.path = "Icon";
  fade.start = 0.5f;
  fade.from = 1.f;
  fade.to = 0.f;
  player->sample(0.25f);
  EXPECT_NEAR(group.alpha, 1.f, 1e-6f);  // before its span it holds its start
  // The fade spans 0.5 to 1, so 0.75 is half-way through it and alpha is 0.5, while the scale,
  // spanning the whole pass, is at 0.75.
  player->sample(0.75f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(scale(), 0.75f, 1e-4f);
  player->setNormalizedTime(0.f);  // moves without writing
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
}

TEST_F(PlayerTest, AnInactiveObjectFreezesItsPlayer) {
  player->playForward();
  seconds(0.125f);
  obj->setActive(false);
  // Longer than the whole pass, so any progress while inactive would show; afterwards play resumes
  // from 0.25 without another playForward().
  seconds(1.f);
  EXPECT_NEAR(scale(), 0.25f, 1e-4f);
  obj->setActive(true);
  seconds(0.125f);
  EXPECT_NEAR(scale(), 0.5f, 1e-4f);
}

struct PlayerContent : tweenscene::SceneTweenFixture {
  // The types must be registered before build() reads a template that names TweenPlayer.
  PlayerContent() { registerTweenSceneTypes(engine.types()); }
  GameObject& build(const std::string& json) {
    engine.assets().addTemplate(parseTemplate("Pop", "pop.json", json));
    return instantiate(*engine.assets().findTemplate("Pop"));
  }
};

TEST_F(PlayerContent, ReadsItsAnimationsFromContent) {
  auto& g = build(R"({"object": {"name": "Pop", "children": [{"name": "Glow"}],
      "components": [{"type": "TweenPlayer", "duration": 0.25, "wrapMode": "PingPong", "playOnEnable": true,
        "animations": [
          {"kind": "Position", "from": [0, 0, 0], "to": [0, 100, 0], "ease": "OutQuad"},
          {"kind": "Rotation", "path": "Glow", "to": [0, 0, 180], "start": 0.5, "end": 1}]}]}})");
  auto* p = g.getComponent<TweenPlayer>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->wrapMode, PlayWrap::PingPong);
  ASSERT_EQ(p->animations.size(), 2u);
  ASSERT_NE(p->animationOf<RotationAnimation>(), nullptr);
  EXPECT_EQ(p->animationOf<PositionAnimation>()->ease, Ease::OutQuad);
  // No play call is needed, as playOnEnable starts it. One pass is 0.25 s, so both animations
  // stand at their end values and PingPong has just turned round.
  seconds(0.25f);
  EXPECT_NEAR(g.transform().localPosition().y, 100.f, 1e-3f);
  EXPECT_NEAR(g.transform().child(0).localEulerAngles().z, 180.f, 1e-2f);
  EXPECT_TRUE(p->isPlayingForward() == false && p->isPlaying());  // turned round

  // A copy gets its own animations, pointed at its own objects.
  auto& copy = instantiate(g);
  auto* q = copy.getComponent<TweenPlayer>();
  ASSERT_EQ(q->animations.size(), 2u);
  EXPECT_NE(q->animations[0].animation.get(), p->animations[0].animation.get());
  EXPECT_EQ(q->animations[1].animation->target(), &copy.transform().child(0).gameObject());
}

TEST_F(PlayerContent, MalformedAnimationsNameTheProblem) {
  struct Case {
    const char* animation;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"kind": "Wobble"})", "Wobble"},
      {R"({"kind": "Scale", "ease": "OutWobble"})", "OutWobble"},
      {R"({"kind": "Scale", "to": 2})", "animations[0].to"},
      {R"({"kind": "Scale", "speed": 2})", "speed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.animation);
    const std::string json =
        std::string(R"({"object": {"name": "Pop", "components": [{"type": "TweenPlayer",
        "animations": [)") +
        c.animation + "]}]}}";
    try {
      build(json);
      // Reached only if build() returned without throwing; the failure is recorded and the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
