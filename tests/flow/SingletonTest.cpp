/*
 * Settles which object wins when a singleton type exists more than once, and how long an instance
 * lasts. The persistent kind keeps the first, the scene-local kind takes the newest, the guarded
 * kind gives null after quit, and a config follows the asset deserialized last. Instances belong
 * to the current engine, so most tests just build one, and the test with two engines switches
 * between them with a Scope.
 */
#include <gtest/gtest.h>

#include "core/DatabaseItem.h"
#include "core/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {
struct Keeper : OrbitEngine::Core::PersistentSingleton<Keeper> {};
struct Local : OrbitEngine::Core::Singleton<Local> {};
struct Guarded : ::Singleton<Guarded> {};
struct Notifier : engine::Component {
  static Notifier* instance() { return Runner::Core::PersistentInstance<Notifier>(); }
  // The false makes a losing duplicate remove only its component and leave its object in the
  // scene.
  void awake() override { Runner::Core::RegisterPersistentFirstWins(*this, false); }
};
struct Config : OrbitEngine::Core::GlobalConfigSerialized<Config> {
  int v = 0;
};
}  // namespace

TEST(SingletonTest, PersistentInstanceIsCreatedOnceOnAPersistentObject) {
  engine::Engine e;
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(Keeper::Instance(), k);
  EXPECT_TRUE(k->gameObject().isPersistent());
  EXPECT_EQ(k->gameObject().name(), "Keeper");
}

TEST(SingletonTest, ReloadingASceneWithACopyKeepsTheFirst) {
  engine::Engine e;
  e.scenes().registerScene("Home",
                           [](engine::Scene& s) { s.createObject("K").addComponent<Keeper>(); });
  e.scenes().loadScene("Home");
  // The scene has already brought a Keeper, so this finds that one and creates nothing.
  Keeper* first = Keeper::Instance();
  e.scenes().loadScene("Home");
  // Lets the removal of the second scene's copy finish before the objects are counted.
  e.step(0.016f);
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(e.findObjectsOfType<Keeper>().size(), 1u);
}

TEST(SingletonTest, SceneLocalLastOneWins) {
  engine::Engine e;
  auto& a = e.scenes().activeScene()->createObject("A").addComponent<Local>();
  EXPECT_EQ(Local::InstanceRaw(), &a);
  auto& b = e.scenes().activeScene()->createObject("B").addComponent<Local>();
  // The newer one takes over as soon as it is added, with no frame in between.
  EXPECT_EQ(Local::Instance(), &b);
  EXPECT_FALSE(b.gameObject().isPersistent());
}

TEST(SingletonTest, FirstWinsCanRemoveOnlyTheComponent) {
  engine::Engine e;
  e.scenes().activeScene()->createObject("N1").addComponent<Notifier>();
  auto& obj2 = e.scenes().activeScene()->createObject("N2");
  obj2.addComponent<Notifier>();
  e.step(0.016f);
  EXPECT_FALSE(obj2.isDestroyed());
  EXPECT_EQ(obj2.getComponent<Notifier>(), nullptr);
  EXPECT_EQ(Notifier::instance()->gameObject().name(), "N1");
}

TEST(SingletonTest, GuardedSingletonReturnsNoneAfterQuit) {
  // Twice: a new engine is a new run, with nothing to reset in between.
  for (int run = 0; run < 2; ++run) {
    engine::Engine e;
    Guarded* g = Guarded::Instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gameObject().name(), "Guarded (Singleton)");
    e.sendApplicationQuit();
    EXPECT_EQ(Guarded::Instance(), nullptr);
    // Asked twice, so that the first refusal is seen not to create an instance for the next
    // caller.
    EXPECT_EQ(Guarded::Instance(), nullptr);
  }
}

TEST(SingletonTest, EachEngineHasItsOwnInstances) {
  engine::Engine a;
  Keeper* inA = Keeper::Instance();
  Guarded* guardedA = Guarded::Instance();
  auto configA = std::make_shared<Config>();
  configA->onAfterDeserialize();
  // Building a second engine does not make it current; only the Scope below does, and leaving it
  // brings the first back.
  engine::Engine b;
  {
    engine::Engine::Scope scope(b);
    // Unlike the component singletons, a config is not created on demand.
    EXPECT_EQ(Config::Instance(), nullptr);
    Keeper* inB = Keeper::Instance();
    ASSERT_NE(inB, nullptr);
    EXPECT_NE(inB, inA);
    EXPECT_NE(Guarded::Instance(), guardedA);
    b.sendApplicationQuit();
    EXPECT_EQ(Guarded::Instance(), nullptr);
  }
  EXPECT_EQ(Keeper::Instance(), inA);
  EXPECT_EQ(Guarded::Instance(), guardedA) << "the other engine's quit is not this one's";
  EXPECT_EQ(Config::Instance(), configA.get());
}

TEST(SingletonTest, TheConfigAssetReadLastIsTheInstance) {
  engine::Engine e;
  auto a = std::make_shared<Config>();
  auto b = std::make_shared<Config>();
  EXPECT_EQ(Config::Instance(), nullptr);
  a->onAfterDeserialize();
  b->onAfterDeserialize();
  EXPECT_EQ(Config::Instance(), b.get());
  b.reset();
  // The registry does not keep the config alive, nor does it go back to the earlier one, which
  // still exists here.
  EXPECT_EQ(Config::Instance(), nullptr);  // gone with its owner
}
