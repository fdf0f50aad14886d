#include "PhysicsSceneFixture.h"

using namespace physics_scene_test;

namespace {

struct PhysicsTriggers : PhysicsSceneTest {
  // A static trigger gate standing across the hero's path at z = 10, on ground.
  GameObject& gate = [this]() -> GameObject& {
    GameObject& ground = object("Ground", {0, -0.5f, 10});
    box(ground, {6, 1, 60});
    GameObject& g = object("Gate", {0, 1, 10});
    box(g, {3, 2, 1}, true);
    return g;
  }();

  // Walks the hero by setting its transform, 0.2 per frame.
  void walk(GameObject& hero, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
      hero.transform().translate({0, 0, 0.2f}, Space::World);
      frames(1);
    }
  }
};

TEST_F(PhysicsTriggers, KinematicHeroThroughStaticTriggerEntersAndExitsOnceOnBothSides) {
  listen(gate);
  GameObject& h = hero({0, 0, 0});
  listen(h);
  walk(h, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate.triggerEnter:Hero", "Hero.triggerEnter:Gate",
                                           "Gate.triggerExit:Hero", "Hero.triggerExit:Gate"}));
}

// The hero's attraction volume is a child trigger under the hero's kinematic Rigidbody; it must
// meet a static trigger coin (which has no Rigidbody), and the hero object hears of it too.
TEST_F(PhysicsTriggers, ChildVolumeOfTheHeroMeetsStaticTriggersAndTheHeroHearsIt) {
  GameObject& h = hero({0, 0, 0});
  listen(h);
  GameObject& magnet = object("Magnet", {0, 1, 0}, &h.transform());
  magnet.addComponent<SphereCollider>().radius = 2.f;
  magnet.getComponent<SphereCollider>()->isTrigger = true;
  GameObject& coin = object("Coin", {1.8f, 1, 20});  // off the capsule's path, inside the magnet's
  auto& coinCollider = coin.addComponent<SphereCollider>();
  coinCollider.radius = 0.3f;
  coinCollider.isTrigger = true;
  listen(coin);

  walk(h, 150);
  EXPECT_EQ(count("Coin.triggerEnter:Magnet"), 1u);
  EXPECT_EQ(count("Hero.triggerEnter:Coin"), 1u);  // through its Rigidbody, from the magnet
  EXPECT_EQ(count("Coin.triggerExit:Magnet"), 1u);
  EXPECT_EQ(count("Hero.triggerExit:Coin"), 1u);
  EXPECT_EQ(count("Coin.triggerEnter:Hero"), 0u);
  // The magnet overlaps the hero's own capsule all along: one Rigidbody does not meet itself.
  EXPECT_EQ(count("Hero.triggerEnter:Hero"), 0u);
  EXPECT_EQ(count("Hero.triggerEnter:Magnet"), 0u);
}

TEST_F(PhysicsTriggers, LeavingByDisablingGivesOneExitAndComingBackEntersAgain) {
  struct Case {
    const char* name;
    bool wholeObject;
    size_t heroHearsExit;  // a deactivated object hears nothing
  };
  for (const Case c : {Case{"object deactivated", true, 0}, Case{"collider disabled", false, 1}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    listen(gate);
    GameObject& h = hero({0, 0, 10});
    listen(h);
    frames(2);
    ASSERT_EQ(count("Gate.triggerEnter:Hero"), 1u);

    auto* capsule = h.getComponent<CapsuleCollider>();
    if (c.wholeObject)
      h.setActive(false);
    else
      capsule->setEnabled(false);
    frames(5);
    EXPECT_EQ(count("Gate.triggerExit:Hero"), 1u);
    EXPECT_EQ(count("Hero.triggerExit:Gate"), c.heroHearsExit);

    if (c.wholeObject)
      h.setActive(true);
    else
      capsule->setEnabled(true);
    frames(5);
    EXPECT_EQ(count("Gate.triggerEnter:Hero"), 2u);
    EXPECT_EQ(count("Gate.triggerExit:Hero"), 1u);

    engine.destroy(h);
    gate.getComponent<EventLog>()->setEnabled(false);
    frames(1);
  }
}

// Destroys the object of the other collider when it enters.
struct Killer : Component {
  bool immediate = false;
  bool self = false;
  void onTriggerEnter(Collider& other) override {
    GameObject& victim = self ? gameObject() : other.gameObject();
    if (immediate)
      Engine::get().destroyImmediate(victim);
    else
      Engine::get().destroy(victim);
  }
};

TEST_F(PhysicsTriggers, DestroyingObjectsInsideTheCallbacksIsSafe) {
  struct Case {
    const char* name;
    bool immediate;
    bool self;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Deferred: everyone still hears this enter; nobody hears an exit of a destroyed object.
      {"other, at the end of the frame",
       false,
       false,
       {"Gate.triggerEnter:Hero", "Hero.triggerEnter:Gate"}},
      {"other, at once", true, false, {}},
      {"itself, at once", true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    Engine::Scope scope(local);
    PhysicsSystem::install(local);
    log.clear();
    Scene& s = *local.scenes().activeScene();
    GameObject& g = s.createObject("Gate");
    g.transform().setPosition({0, 1, 2});
    g.addComponent<BoxCollider>().isTrigger = true;
    auto& killer = g.addComponent<Killer>();
    killer.immediate = c.immediate;
    killer.self = c.self;
    g.addComponent<EventLog>().log = &log;
    GameObject& h = s.createObject("Hero");
    h.addComponent<SphereCollider>();
    h.addComponent<Rigidbody>().isKinematic = true;
    h.addComponent<EventLog>().log = &log;
    const Ref<GameObject> hero = h.ref();
    for (int i = 0; i < 40; ++i) {
      if (GameObject* alive = hero.get()) alive->transform().translate({0, 0, 0.2f});
      local.step(kFrame);
    }
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(PhysicsSystem::of(local)->colliderCount(), 1u);
    EXPECT_EQ(PhysicsSystem::of(local)->world().bodyCount(), 1u);
  }
}

}  // namespace
