/*
 * Steps a real Engine by hand through small scenes and checks which component callbacks it makes,
 * in what order, and what is left after destruction and scene loads. Recorder components write
 * their callbacks as "id.callback" through note() into the log that g_log points to, and the
 * EngineTest fixture owns that log. Tests clear the log between actions, so a comparison covers
 * just what happened since the last clear. Other tests watch refs, load operations or a counter
 * instead, and most effects are checked after a step because the engine does the work inside it.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Points at the running fixture's log and is null otherwise; note() then drops the message instead
// of writing to a log that is gone.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

struct Recorder : Component {
  // addComponent on an active object runs awake() before it returns, so an id set afterwards shows
  // up only in later entries. A test that needs its own id in the awake entry has to add the
  // component to an inactive object first.
  std::string id = "R";
  void awake() override { note(id + ".awake"); }
  void onEnable() override { note(id + ".onEnable"); }
  void start() override { note(id + ".start"); }
  void update() override { note(id + ".update"); }
  void fixedUpdate() override { note(id + ".fixedUpdate"); }
  void lateUpdate() override { note(id + ".lateUpdate"); }
  void onDisable() override { note(id + ".onDisable"); }
  void onDestroy() override { note(id + ".onDestroy"); }
};

// The destructor body runs before the members are destroyed, so g_log is already null when the log
// and then the engine go. Callbacks made while the engine shuts down therefore cannot write to the
// destroyed log.
struct EngineTest : ::testing::Test {
  Engine engine;
  std::vector<std::string> log;
  EngineTest() { g_log = &log; }
  ~EngineTest() override { g_log = nullptr; }
  // Looked up on each call, not kept, because a replacing load changes which scene is active.
  Scene& scene() { return *engine.scenes().activeScene(); }
};
}  // namespace

TEST_F(EngineTest, FrameOrderIsTheDocumentedOne) {
  auto& r = scene().createObject("A").addComponent<Recorder>();
  (void)r;
  for (auto phase : {FramePhase::BeginFrame, FramePhase::FixedStep, FramePhase::Tweens,
                     FramePhase::Render, FramePhase::EndOfFrame}) {
    // The phase is captured by value since the loop variable is gone when the hook runs. The
    // enum's number becomes the entry, such as "hook1" for FixedStep.
    engine.addHook(phase, [this, phase] { log.push_back("hook" + std::to_string(int(phase))); });
  }
  struct Seq : Component {
    Coroutine run() {
      // One pass of the loop waits twice, so the second frame gets two marks from it: "sequence"
      // after R.update and "endOfFrame" after the Render hook.
      for (;;) {
        co_await NextFrame{};
        note("sequence");
        co_await WaitForEndOfFrame{};
        note("endOfFrame");
      }
    }
    void start() override { startCoroutine(run()); }
  };
  scene().createObject("B").addComponent<Seq>();
  engine.step(0.02f);  // first frame: starts, one fixed step
  // Drops awake, start and the first frame's hooks, so that what follows is one ordinary frame. At
  // 0.02 s it holds one fixed step, hence a single R.fixedUpdate.
  log.clear();
  engine.step(0.02f);
  const std::vector<std::string> expected = {
      "hook0", "R.fixedUpdate", "hook1", "R.update",   "sequence",
      "hook2", "R.lateUpdate",  "hook3", "endOfFrame", "hook4"};
  EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, LifecycleOfAComponent) {
  auto& obj = scene().createObject("A");
  auto& r = obj.addComponent<Recorder>();
  // Both callbacks have run by the time addComponent returns; start() waits for the next step.
  EXPECT_EQ(log, (std::vector<std::string>{"R.awake", "R.onEnable"}));
  log.clear();
  engine.step(0.01f);  // less than a fixed step: no fixed update yet
  EXPECT_EQ(log, (std::vector<std::string>{"R.start", "R.update", "R.lateUpdate"}));
  log.clear();
  r.setEnabled(false);
  // A whole frame passes while the component is disabled, and no update entry may appear between
  // the two callbacks.
  engine.step(0.01f);
  r.setEnabled(true);
  EXPECT_EQ(log, (std::vector<std::string>{"R.onDisable", "R.onEnable"}));
  log.clear();
  obj.setActive(false);
  // Long enough for a fixed step, so this also shows that an inactive object gets no fixedUpdate.
  engine.step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"R.onDisable"}));
  log.clear();
  engine.destroy(obj);
  EXPECT_FALSE(obj.isDestroyed());  // destruction waits for the end of the frame
  engine.step(0.01f);
  // onDisable is not repeated here, because the object was already inactive when it was destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"R.onDestroy"}));
}

TEST_F(EngineTest, InactiveObjectsAwakeWhenFirstActivated) {
  auto& obj = scene().createObject("A");
  obj.setActive(false);
  // Adding to an inactive object holds back awake() as well as onEnable(), so the log stays empty.
  obj.addComponent<Recorder>();
  EXPECT_TRUE(log.empty());
  auto& child = scene().createObject("Child", &obj.transform());
  auto& rc = child.addComponent<Recorder>();
  // Set while awake() is still pending, which is why the child's first entry below reads
  // "C.awake".
  rc.id = "C";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  // One call wakes the whole branch, parent first: the parent's component gets awake and onEnable
  // before the child's gets its awake.
  obj.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"R.awake", "R.onEnable", "C.awake", "C.onEnable"}));
}

TEST_F(EngineTest, RefsReadAsNoneOnceDestroyed) {
  auto& obj = scene().createObject("A");
  auto& r = obj.addComponent<Recorder>();
  Ref<GameObject> objRef = obj.ref();
  Ref<Recorder> compRef = r.ref<Recorder>();
  Ref<Transform> tRef = obj.transformRef();
  ASSERT_TRUE(objRef && compRef && tRef);
  // The refs turn false only once the step has carried out the destruction; from then on the test
  // reads the refs alone, not obj or r.
  engine.destroy(obj);
  engine.step(0.01f);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(tRef);
  EXPECT_TRUE(objRef == nullptr);
}

TEST_F(EngineTest, DestroyingDuringUpdateIsSafe) {
  struct Killer : Component {
    std::vector<Ref<GameObject>> victims;
    void update() override {
      // From the second frame on the victims are gone and their refs read false, so the test on v
      // keeps them from being dereferenced again.
      for (auto& v : victims)
        if (v) Engine::get().destroy(*v);
      // Objects and components are added while the engine is in the middle of its update pass,
      // along with the pending destructions.
      auto& spawned = Engine::get().scenes().activeScene()->createObject("Spawned");
      spawned.addComponent<Recorder>().id = "S";
    }
  };
  std::vector<Ref<GameObject>> objs;
  for (int i = 0; i < 5; ++i) objs.push_back(scene().createObject("V" + std::to_string(i)).ref());
  // The list is copied, so the test keeps its own refs to check after the victims are gone.
  scene().createObject("K").addComponent<Killer>().victims = objs;
  engine.step(0.016f);
  engine.step(0.016f);
  for (auto& o : objs) EXPECT_FALSE(o);
  // Two updates spawned two Recorders, so at least two components must be alive.
  EXPECT_GE(engine.liveComponentCount(), 2u);
}

TEST_F(EngineTest, PersistentObjectsSurviveAReplacingLoad) {
  engine.scenes().registerScene("One", [](Scene& s) { s.createObject("Level One"); });
  engine.scenes().registerScene("Two", [](Scene& s) { s.createObject("Level Two"); });
  engine.scenes().loadScene("One");
  auto& keeper = engine.scenes().activeScene()->createObject("Manager");
  keeper.addComponent<Recorder>();
  // Has to come before the next load, which replaces the scene the keeper was created in.
  engine.dontDestroyOnLoad(keeper);
  Ref<GameObject> levelOne = engine.findObject("Level One")->ref();
  engine.scenes().loadScene("Two");
  EXPECT_FALSE(levelOne);
  EXPECT_TRUE(keeper.activeInHierarchy());
  EXPECT_TRUE(keeper.isPersistent());
  EXPECT_NE(engine.findObject("Level Two"), nullptr);
  // Exactly one: the load neither dropped the Recorder nor made a second one.
  EXPECT_EQ(engine.findObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(EngineTest, BackgroundLoadHoldsActivationAtNinetyPercent) {
  engine.scenes().registerScene("Level 1", [](Scene& s) { s.createObject("Track"); });
  auto op = engine.scenes().loadSceneAsync("Level 1", LoadSceneMode::Additive);
  // Set before the first step, so the load cannot activate before the hold is in place. Progress
  // then stays at 0.9 however many frames pass, and the scene's objects cannot be found.
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) engine.step(0.016f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.findObject("Track"), nullptr);
  op->allowSceneActivation = true;
  engine.step(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(engine.findObject("Track"), nullptr);
}

TEST_F(EngineTest, UnknownSceneFailsWithoutCrashing) {
  auto op = engine.scenes().loadSceneAsync("Nowhere");
  engine.step(0.016f);
  // A failed load also counts as done, so code that waits for isDone() does not wait forever;
  // failed() tells the two outcomes apart.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(engine.scenes().loadScene("Nowhere"), nullptr);
}

TEST_F(EngineTest, FixedStepsFollowGameTime) {
  struct Counter : Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
  };
  auto& c = scene().createObject("A").addComponent<Counter>();
  // A frame of zero length gets the component going without adding game time, so the count below
  // starts from nothing.
  engine.step(0.f);
  engine.run(1.f, 0.01f);
  // 1 s of game time / 0.02 s per step = 50 steps, although the frames are only 0.01 s long. At
  // half time scale the same second gives 0.5 s of game time and so 25 steps.
  EXPECT_EQ(c.fixed, 50);
  engine.time().setTimeScale(0.5f);
  c.fixed = 0;
  engine.run(1.f, 0.01f);
  EXPECT_EQ(c.fixed, 25);
}
