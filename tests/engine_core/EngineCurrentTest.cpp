/*
 * Checks which engine counts as current on a thread, and that game code sees the engine it belongs
 * to. An engine becomes current by being made when none is, or for the life of an Engine::Scope,
 * which puts back the earlier one when it closes. The tests make several engines, enter and leave
 * scopes in different orders, and compare Engine::current() with the expected pointer. The last
 * test covers services held by an engine and the order in which they are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Notes which engine was current whenever its game code ran.
struct Witness : Component {
  // Stays null where nothing is being recorded, as in the refusal test further down, so look()
  // checks it before use.
  std::vector<Engine*>* seen = nullptr;
  void look() {
    if (seen) seen->push_back(Engine::current());
  }
  void awake() override { look(); }
  void update() override { look(); }
  void onDestroy() override { look(); }
  void onApplicationPause(bool) override { look(); }
  void onApplicationFocus(bool) override { look(); }
  void onApplicationQuit() override { look(); }
};

}  // namespace

TEST(EngineCurrentTest, ANewEngineBecomesCurrentOnlyWhenNoneIs) {
  // The expected values below hold only if no engine is alive on this thread at the start, so a
  // leftover stops the test here.
  ASSERT_EQ(Engine::current(), nullptr);
  {
    Engine a;
    EXPECT_EQ(Engine::current(), &a);
    Engine b;
    EXPECT_EQ(Engine::current(), &a);
  }
  EXPECT_EQ(Engine::current(), nullptr);
  EXPECT_THROW(Engine::get(), std::logic_error);
}

TEST(EngineCurrentTest, EveryEntryPointRunsGameCodeWithItsOwnEngineCurrent) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> run;
  };
  const std::vector<Case> cases = {
      {"step", [](Engine& e) { e.step(0.02f); }},
      {"run", [](Engine& e) { e.run(0.04f, 0.02f); }},
      {"scene load", [](Engine& e) { e.scenes().loadScene("Level"); }},
      {"scene unload", [](Engine& e) { e.scenes().unloadScene("Level"); }},
      {"pause", [](Engine& e) { e.sendApplicationPause(true); }},
      {"focus", [](Engine& e) { e.sendApplicationFocus(false); }},
      {"quit", [](Engine& e) { e.sendApplicationQuit(); }},
      {"destroy now",
       [](Engine& e) { e.destroyImmediate(*e.scenes().activeScene()->roots().front()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made first, so it is current for the whole case. Engine b is then driven from outside, with
    // the wrong engine current at the moment of the call.
    Engine a;
    std::vector<Engine*> seen;
    auto b = std::make_unique<Engine>();
    Engine* bp = b.get();
    b->scenes().registerScene(
        "Level", [&seen](Scene& s) { s.createObject("W").addComponent<Witness>().seen = &seen; });
    {
      // Setup runs with b current, because adding a component to an object of an engine that is
      // not current is refused. Closing the scope makes a current again before the call under
      // test.
      Engine::Scope scope(*b);
      b->scenes().loadScene("Level");
      b->step(0.02f);
    }
    // Drops what was recorded during setup, so the entries checked next come from the entry point
    // alone.
    seen.clear();
    ASSERT_EQ(Engine::current(), &a);
    c.run(*b);
    EXPECT_EQ(Engine::current(), &a) << "what was current is put back";
    // Without this, an entry point that ran no game code would pass, since the loop below would
    // have nothing to compare.
    ASSERT_FALSE(seen.empty());
    for (Engine* e : seen) EXPECT_EQ(e, bp);
    seen.clear();
    b.reset();  // teardown (onDestroy) is game code too
    for (Engine* e : seen) EXPECT_EQ(e, bp);
    EXPECT_EQ(Engine::current(), &a);
  }
}

TEST(EngineCurrentTest, EnginesDestroyedInEitherOrderLeaveNothingStale) {
  for (bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst ? "first made goes first" : "last made goes first");
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    ASSERT_EQ(Engine::current(), a.get());
    {
      Engine::Scope inB(*b);
      // If a goes first, b stays current inside the scope and nothing is left to return to, so
      // null follows. If b goes first, current is null inside the scope and a comes back when it
      // closes.
      if (firstGoesFirst)
        a.reset();
      else
        b.reset();
      // The engine running here is never one that is gone.
      EXPECT_EQ(Engine::current(), firstGoesFirst ? b.get() : nullptr);
    }
    // Closing the scope never brings back an engine that is gone.
    EXPECT_EQ(Engine::current(), firstGoesFirst ? nullptr : a.get());
    // One of the two pointers is already empty here, and reset() on an empty pointer does nothing.
    a.reset();
    b.reset();
    EXPECT_EQ(Engine::current(), nullptr);
  }
}

TEST(EngineCurrentTest, ScopesClosedOutOfOrderRestoreWhatWasCurrentBeforeBoth) {
  Engine a;
  Engine b, c;
  // Optionals let the scopes be closed in an order that normal block nesting would not allow.
  std::optional<Engine::Scope> inB, inC;
  inB.emplace(b);
  inC.emplace(c);
  inB.reset();  // the outer one first
  EXPECT_EQ(Engine::current(), &c);
  // Goes back to a and not to b, although b was current when this scope opened and is still alive:
  // b's own scope has already closed.
  inC.reset();
  EXPECT_EQ(Engine::current(), &a);
}

TEST(EngineCurrentTest, EachThreadHasItsOwnCurrentEngine) {
  Engine here;
  // Starts out non-null, so the null check after the join proves that the thread really wrote its
  // result.
  Engine* seenThere = &here;
  bool madeCurrentThere = false;
  std::thread t([&] {
    seenThere = Engine::current();
    Engine there;
    madeCurrentThere = Engine::current() == &there;
  });
  t.join();
  EXPECT_EQ(seenThere, nullptr);
  EXPECT_TRUE(madeCurrentThere);
  EXPECT_EQ(Engine::current(), &here);
}

TEST(EngineCurrentTest, AComponentAddedToAnotherEnginesObjectIsRefused) {
  Engine a;
  Engine b;
  GameObject* obj = nullptr;
  {
    Engine::Scope scope(b);
    obj = &b.scenes().activeScene()->createObject("In b");
  }
  // Engine a is current while the object belongs to b, and that mismatch is what gets refused. The
  // same call passes once a scope makes b current.
  EXPECT_THROW(obj->addComponent<Witness>(), std::logic_error);
  Engine::Scope scope(b);
  EXPECT_NO_THROW(obj->addComponent<Witness>());
}

namespace {
// The destructors below take no arguments, so they reach the log through this pointer. It must be
// set before an engine holding these services is torn down.
std::vector<std::string>* g_gone = nullptr;
struct First {
  ~First() { g_gone->push_back("first"); }
};
struct Second {
  // Asking for First in the constructor means First is complete before Second is. Newest-first
  // destruction then keeps First alive until Second has gone.
  explicit Second(Engine& e) : engine(&e) { e.service<First>(); }
  Engine* engine;
  ~Second() { g_gone->push_back("second"); }
};
struct SceneObject : Component {
  void onDestroy() override { g_gone->push_back("scene object"); }
};
}  // namespace

TEST(EngineCurrentTest, ServicesAreMadeOnFirstUseAndGoAfterTheScenesNewestFirst) {
  std::vector<std::string> gone;
  g_gone = &gone;
  {
    Engine e;
    // findService() looks without creating, so it gives null until service() has been called for
    // that type.
    EXPECT_EQ(e.findService<Second>(), nullptr);
    Second& s = e.service<Second>();  // makes First on the way
    EXPECT_EQ(s.engine, &e);
    EXPECT_EQ(&e.service<Second>(), &s);
    EXPECT_EQ(e.findService<Second>(), &s);
    EXPECT_NE(e.findService<First>(), nullptr);
    Engine other;
    EXPECT_EQ(other.findService<Second>(), nullptr) << "services are per engine";
    e.scenes().activeScene()->createObject("O").addComponent<SceneObject>();
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"scene object", "second", "first"}));
  // The vector is local to this test, so the pointer is cleared before it would dangle.
  g_gone = nullptr;
}
