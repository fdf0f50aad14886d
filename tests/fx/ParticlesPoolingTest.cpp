/*
 * Checks how a pool of particle systems answers repeated requests: an idle copy is handed out
 * again, a destroyed one is replaced, and when six are all playing one of them is reused. The
 * tests ask through GetParticle, then look at the static pooling() map, keyed by effect name, and
 * at the pool object's children. Whether a copy is playing decides the outcome, so the fixture
 * starts each one before asking for the next.
 */
#include <set>

#include "FxTestSupport.h"

namespace fxtest {
namespace {

using engine::ParticleSystem;

struct Pooling : FxTest {
  engine::GameObject& poolObject = scene.createObject("Pool");
  ParticlesPooling& pool = poolObject.addComponent<ParticlesPooling>();
  std::shared_ptr<engine::Template> spark =
      tmpl("Spark", R"([{"type": "ParticleSystem", "rateOverTime": 5}])");

  std::vector<ParticleSystem*> takeSix() {
    std::vector<ParticleSystem*> got;
    // Six is the pool's limit by default, as no test here sets maxInstancesPerParticle. With a
    // lower default the first test would not get six distinct copies.
    for (int i = 0; i < 6; ++i) {
      auto* ps = pool.GetParticle(*spark);
      EXPECT_NE(ps, nullptr);
      if (!ps) break;
      ps->play();
      got.push_back(ps);
    }
    return got;
  }
};

TEST_F(Pooling, SevenRequestsWhileAllPlayMakeSixCopiesThenHandOutARandomOne) {
  const auto six = takeSix();
  const std::set<ParticleSystem*> distinct(six.begin(), six.end());
  ASSERT_EQ(distinct.size(), 6u);
  for (auto* ps : six)
    EXPECT_EQ(ps->transform().parent(), &poolObject.transform());  // under the pool
  ASSERT_EQ(ParticlesPooling::pooling()["Spark"].size(), 6u);

  std::set<ParticleSystem*> handedOut;
  // The pick is random, hence many requests: if the draws are even, 60 of them land on three
  // copies or fewer with a chance of about 20 in 2^60.
  for (int i = 0; i < 60; ++i) {
    auto* seventh = pool.GetParticle(*spark);
    EXPECT_TRUE(distinct.count(seventh)) << "request " << i << " made a new copy";
    handedOut.insert(seventh);
  }
  EXPECT_EQ(ParticlesPooling::pooling()["Spark"].size(), 6u);
  EXPECT_GE(handedOut.size(), 4u);  // spread over the copies, not always the same one
}

TEST_F(Pooling, AnIdleCopyIsHandedOutAgain) {
  const auto six = takeSix();
  six[3]->stop();
  EXPECT_EQ(pool.GetParticle(*spark), six[3]);
  EXPECT_EQ(ParticlesPooling::pooling()["Spark"].size(), 6u);
}

TEST_F(Pooling, ADestroyedCopyIsDroppedAndReplacedByANewOne) {
  std::vector<engine::Ref<ParticleSystem>> six;
  // Refs turn empty when their component is destroyed, so the dead copy can be checked without
  // touching a dangling pointer.
  for (auto* ps : takeSix()) six.push_back(ps->ref<ParticleSystem>());
  engine.destroy(six[2]->gameObject());
  frames(1);
  ASSERT_FALSE(six[2]);
  auto* next = pool.GetParticle(*spark);
  ASSERT_NE(next, nullptr);
  for (auto& r : six) EXPECT_NE(r.get(), next);  // a new copy, not one of the five playing
  EXPECT_EQ(next->transform().parent(), &poolObject.transform());
  EXPECT_EQ(ParticlesPooling::pooling()["Spark"].size(), 6u);
}

TEST_F(Pooling, EffectsAreKeyedByNameAndLiveOriginalsCanBePooled) {
  auto* a = pool.GetParticle(*spark);
  auto& original = scene.createObject("Smoke").addComponent<ParticleSystem>();
  original.rateOverTime = 3.f;
  auto* b = pool.GetParticle(original);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->rateOverTime, 3.f);  // a copy of the original, fields and all
  EXPECT_EQ(ParticlesPooling::pooling().size(), 2u);
  EXPECT_EQ(ParticlesPooling::pooling()["Smoke"].size(), 1u);
}

TEST_F(Pooling, AnEffectWithoutAParticleSystemGivesNone) {
  auto plain = tmpl("Plain");
  EXPECT_EQ(pool.GetParticle(*plain), nullptr);
  // One step lets the copy's destruction take effect before the children are counted.
  frames(1);
  EXPECT_EQ(poolObject.transform().childCount(), 0u);  // the useless copy is gone
}

TEST_F(Pooling, ThePoolIsPersistentAndTheLatestOneIsTheInstance) {
  EXPECT_EQ(ParticlesPooling::Instance(), &pool);
  EXPECT_TRUE(poolObject.isPersistent());
  auto& second = scene.createObject("Pool 2").addComponent<ParticlesPooling>();
  EXPECT_EQ(ParticlesPooling::Instance(), &second);
  EXPECT_FALSE(poolObject.isDestroyed());  // no duplicate check
}

}  // namespace
}  // namespace fxtest
