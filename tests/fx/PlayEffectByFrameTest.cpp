/*
 * Checks that effect copies are spawned when a named animation clip reaches given frame numbers,
 * then follow a target and are cleaned up. Each test fills the effects list, calls Play() to arm
 * the entries, starts a clip and steps the engine by a counted number of frames. PendingCount()
 * tells how many entries have yet to fire, while the On_Spawn callback collects the copies in a
 * list that the tests inspect.
 */
#include "FxTestSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/LegacyAnimation.h"
#include "fx/PlayEffectByFrame.h"

namespace fxtest {
namespace {

using engine::animation::AnimationClip;
using engine::animation::LegacyAnimation;

struct EffectByFrame : FxTest {
  engine::GameObject& hero = scene.createObject("Hero");
  LegacyAnimation& anim = hero.addComponent<LegacyAnimation>();
  engine::GameObject& hand = scene.createObject("Hand", &hero.transform());
  PlayEffectByFrame& fx = hero.addComponent<PlayEffectByFrame>();
  std::shared_ptr<engine::Template> slash = tmpl("Slash");
  std::vector<engine::Ref<engine::GameObject>> spawned;

  EffectByFrame() {
    // A clip runs only once a test calls play(), so the step counts below start from clip time 0.
    anim.playAutomatically = false;
    for (auto [name, length] : {std::pair{"Attack", 1.f}, std::pair{"Idle", 2.f}}) {
      auto c = std::make_shared<AnimationClip>();
      c->setName(name);
      c->length = length;
      anim.addClip(c);
    }
    hand.transform().setLocalPosition({1.f, 2.f, 3.f});
    // Kept as refs rather than pointers, so a copy that has been destroyed reads as empty.
    fx.On_Spawn = [this](engine::GameObject& g) { spawned.push_back(g.ref()); };
  }
};

TEST_F(EffectByFrame, Frame15FiresHalfASecondIntoItsClip) {
  // Effect frames count 30 to the second: frame 15 is due at 15 / 30 = 0.5 s. After 31 steps the
  // clip is at 0.484 s, one step short.
  fx.effects = {{"Attack", {{15, slash, hand.transformRef(), false}}}};
  fx.Play();
  anim.play("Attack");
  frames(31);
  EXPECT_TRUE(spawned.empty());
  frames(1);  // 32 frames of 1/64 s: the clip is at 0.5 s
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(fx.PendingCount(), 0u);
  auto* copy = spawned[0].get();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().position(), glm::vec3(1.f, 2.f, 3.f));
  frames(64);
  EXPECT_EQ(spawned.size(), 1u);  // fires once, not every frame past it
}

TEST_F(EffectByFrame, CopiesFollowTheirTargetAndGoWithTheirClipWhenAsked) {
  // The first entry names no target and so follows the hero itself. Frame 6 is due at 6 / 30 = 0.2
  // s, within the 16 steps (0.25 s) run below.
  fx.effects = {
      {"Attack",
       {{0, slash, {}, true}, {6, slash, hand.transformRef(), false}, {9, nullptr, {}, false}}}};
  fx.Play();
  EXPECT_EQ(fx.PendingCount(), 2u);  // the entry without a template is skipped
  anim.play("Attack");
  frames(16);
  ASSERT_EQ(spawned.size(), 2u);
  // Moved after the spawn, so the copies match only if they are placed again on later frames.
  hero.transform().setPosition({0.f, 0.f, 5.f});
  hero.transform().setEulerAngles({0.f, 90.f, 0.f});
  frames(1);
  auto* onHero = spawned[0].get();
  auto* onHand = spawned[1].get();
  ASSERT_TRUE(onHero && onHand);
  EXPECT_EQ(onHero->transform().position(), hero.transform().position());
  EXPECT_NEAR(glm::distance(onHand->transform().position(), hand.transform().position()), 0.f,
              1e-4f);
  EXPECT_NEAR(glm::dot(onHand->transform().rotation(), hand.transform().rotation()), 1.f, 1e-4f);
  frames(64);  // the one-second clip has ended
  EXPECT_FALSE(anim.isPlaying("Attack"));
  EXPECT_FALSE(onHero->activeSelf());  // bound to its clip
  EXPECT_TRUE(onHand->activeSelf());
}

TEST_F(EffectByFrame, OnlyTheNamedClipCounts) {
  fx.effects = {{"Attack", {{15, slash, {}, false}}}};
  fx.Play();
  anim.play("Idle");
  // One second takes Idle past 0.5 s, where frame 15 would fire if the clip's name were ignored.
  frames(64);
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(fx.PendingCount(), 1u);
}

TEST_F(EffectByFrame, StopDestroysTheCopiesAndStopsWatching) {
  fx.effects = {{"Attack", {{0, slash, {}, false}, {30, slash, {}, false}}}};
  fx.Play();
  anim.play("Attack");
  frames(1);
  ASSERT_EQ(spawned.size(), 1u);
  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  frames(40);
  EXPECT_FALSE(spawned[0]);       // destroyed
  EXPECT_EQ(spawned.size(), 1u);  // nothing more spawned
}

TEST_F(EffectByFrame, PlaysOnEnableAndForgetsTemplatesWhenDestroyed) {
  auto& other = scene.createObject("Other");
  // Kept inactive during setup, so the component finds its effects list already filled when it is
  // enabled.
  other.setActive(false);
  auto& otherAnim = other.addComponent<LegacyAnimation>();
  (void)otherAnim;
  auto& effect = other.addComponent<PlayEffectByFrame>();
  effect.effects = {{"Attack", {{0, slash, {}, false}}}};
  EXPECT_FALSE(effect.IsPlaying());
  other.setActive(true);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.PendingCount(), 1u);
  auto keep = effect.shared_from_this();  // look at it after the engine let it go
  engine.destroyImmediate(effect);
  EXPECT_FALSE(effect.IsPlaying());
  // The entry itself stays in the list; only its hold on the template is given up.
  EXPECT_EQ(effect.effects[0].frames[0].fxObj, nullptr);
}

}  // namespace
}  // namespace fxtest
