/*
 * Checks two ways of finding a component without holding a pointer to it: peers, which are looked
 * up by interface within a scene, and scene instances, of which a scene remembers the latest.
 * Greeter joins the peers when enabled and leaves when disabled, while Director sets itself as the
 * instance in awake() and has no matching call to clear it. The tests then disable, destroy, move
 * and unload these components and check what a lookup or a held reference gives afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct IGreeter {
  virtual ~IGreeter() = default;
  // Gives back the id, which is how the tests tell which of several peers was found.
  virtual int greet() const = 0;
};

// A peer that registers under its interface while enabled; the interface is not its first base,
// so finding it must adjust the pointer.
struct Greeter : Component, IGreeter {
  int id = 0;
  int greet() const override { return id; }
  // Joining and leaving hang on the enable callbacks, so disabling, deactivating, destroying and
  // unloading all take the peer out by the same path.
  void onEnable() override { joinPeers<IGreeter>(*this); }
  void onDisable() override { leavePeers<IGreeter>(*this); }
};

struct Director : Component {
  static Director* Instance() { return findSceneInstance<Director>(); }
  // A later Director in the same scene replaces the earlier one as the instance.
  void awake() override { setSceneInstance(*this); }
};

struct PeersTest : ::testing::Test {
  Engine engine;
  Scene& scene() { return *engine.scenes().activeScene(); }
  // Creates the greeter in the given scene, or in the active one if none is given. The id is set
  // after addComponent has already run onEnable, so the peer joins with id 0 and gets its number
  // afterwards.
  Greeter& greeter(int id, Scene* in = nullptr) {
    auto& g = (in ? *in : scene()).createObject("G" + std::to_string(id)).addComponent<Greeter>();
    g.id = id;
    return g;
  }
};

}  // namespace

TEST_F(PeersTest, APeerIsFoundByInterfaceWhileEnabledAndItsReferenceReadsAsNoneOnceGone) {
  struct Case {
    const char* name;
    void (*leave)(Engine&, Greeter&);
  };
  const Case cases[] = {
      {"disabled", [](Engine&, Greeter& g) { g.setEnabled(false); }},
      {"object deactivated", [](Engine&, Greeter& g) { g.gameObject().setActive(false); }},
      {"destroyed", [](Engine& e, Greeter& g) { e.destroyImmediate(g.gameObject()); }},
      {"scene unloaded", [](Engine& e, Greeter&) { e.scenes().loadScene("Empty"); }},
  };
  engine.scenes().registerScene("Empty", [](Scene&) {});
  // Each round adds a fresh greeter. Those from earlier rounds may still exist, but they have left
  // the peers and cannot be found in its place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Greeter& g = greeter(7);
    PeerRef<IGreeter> found = findPeer<IGreeter>(g);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->greet(), 7);
    c.leave(engine, g);
    EXPECT_FALSE(found) << "the held reference reads as none";
    // After the unloading case, scene() is the newly loaded "Empty" scene, which has no greeter
    // either.
    EXPECT_FALSE(scene().peers().find<IGreeter>());
  }
}

TEST_F(PeersTest, TheLatestPeerStillThereWinsAndAnEarlierOneComesBack) {
  Greeter& a = greeter(1);
  Greeter& b = greeter(2);
  EXPECT_EQ(scene().peers().find<IGreeter>()->greet(), 2);
  b.setEnabled(false);
  EXPECT_EQ(scene().peers().find<IGreeter>()->greet(), 1);
  // Joining again makes b the latest once more, ahead of a.
  b.setEnabled(true);
  b.setEnabled(true);  // once only, however often enabled
  EXPECT_EQ(scene().peers().find<IGreeter>()->greet(), 2);
  // One disable has to undo both enables above: a second entry for b would still be found here and
  // give 2 instead of 1.
  b.setEnabled(false);
  EXPECT_EQ(scene().peers().find<IGreeter>()->greet(), 1);
  (void)a;
}

TEST_F(PeersTest, PeersAreScopedToTheirSceneAndMoveWithAnObjectKeptAcrossLoads) {
  engine.scenes().registerScene("Other", [](Scene&) {});
  // Additive, so the first scene stays loaded and both scenes can hold a greeter at once.
  Scene* other = engine.scenes().loadScene("Other", LoadSceneMode::Additive);
  ASSERT_NE(other, nullptr);
  Greeter& here = greeter(1);
  Greeter& there = greeter(2, other);
  EXPECT_EQ(findPeer<IGreeter>(here)->greet(), 1);
  EXPECT_EQ(findPeer<IGreeter>(there)->greet(), 2);
  // Moves the object to the persistent scene. Its peer entry goes along: the old scene no longer
  // finds it, and a lookup starting from the object itself still does.
  engine.dontDestroyOnLoad(there.gameObject());
  EXPECT_FALSE(other->peers().find<IGreeter>());
  EXPECT_EQ(findPeer<IGreeter>(there)->greet(), 2);
  // Leaving after the move has to remove the entry from the persistent scene, not from the scene
  // where the peer first joined.
  there.setEnabled(false);
  EXPECT_FALSE(engine.scenes().persistentScene().peers().find<IGreeter>());
}

TEST_F(PeersTest, ASceneLocalSingletonIsTheLatestAndReadsAsNoneOnceItsSceneIsGone) {
  engine.scenes().registerScene("Level",
                                [](Scene& s) { s.createObject("D").addComponent<Director>(); });
  EXPECT_EQ(Director::Instance(), nullptr);
  auto& first = scene().createObject("D1").addComponent<Director>();
  EXPECT_EQ(Director::Instance(), &first);
  auto& second = scene().createObject("D2").addComponent<Director>();
  EXPECT_EQ(Director::Instance(), &second);
  // Unlike the peers, a scene remembers just one instance, so destroying the second leaves none
  // even though the first is still alive.
  engine.destroyImmediate(second.gameObject());
  EXPECT_EQ(Director::Instance(), nullptr) << "last one wins: the earlier one does not come back";
  engine.scenes().loadScene("Level");
  Director* loaded = Director::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->gameObject().scene()->name(), "Level");
  // A second scene holding one, loaded beside it, takes over.
  engine.scenes().registerScene("Level 2",
                                [](Scene& s) { s.createObject("D").addComponent<Director>(); });
  engine.scenes().loadScene("Level 2", LoadSceneMode::Additive);
  EXPECT_EQ(Director::Instance()->gameObject().scene()->name(), "Level 2");
  // Each scene keeps its own; once the newer scene is gone, the one still loaded is found.
  engine.scenes().unloadScene("Level 2");
  EXPECT_EQ(Director::Instance(), loaded);
}

TEST_F(PeersTest, EachEngineFindsItsOwn) {
  auto& mine = scene().createObject("D").addComponent<Director>();
  Engine other;
  Director* theirs = nullptr;
  {
    // Makes the other engine the current one until the block ends; Instance() takes no engine and
    // depends on this.
    Engine::Scope scope(other);
    EXPECT_EQ(Director::Instance(), nullptr);
    theirs = &other.scenes().activeScene()->createObject("D").addComponent<Director>();
    EXPECT_EQ(Director::Instance(), theirs);
  }
  EXPECT_EQ(Director::Instance(), &mine);
  // This form names the engine, so it finds the other engine's Director with no Scope in force.
  EXPECT_EQ(findSceneInstance<Director>(other), theirs);
}
