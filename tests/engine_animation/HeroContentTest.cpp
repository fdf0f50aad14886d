/*
 * Loads the game's real animator controllers from the content folder and plays them on small
 * stand-alone rigs. The base fixture mounts the content, builds the joints and steps the engine;
 * Hero adds the hero's controller, rig and event recorder. The tests then drive the animator by
 * parameters, triggers or direct state changes, and judge it by the current state and the recorded
 * events. They depend on the timings authored in the content, so changing a clip's length or event
 * times can break them.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"

namespace animtest {
namespace {

// The game's controllers, read the way the game reads content.
struct ContentControllers : ::testing::Test {
  Engine engine;
  TypeRegistry types;
  AssetDatabase db;
  // Mount messages that mention "animation". They are only collected here; a test that cares has
  // to check that the list is empty.
  std::vector<std::string> errors;

  ContentControllers() {
    // The limit of 1 s lies far above the 1/60 s steps of run(), so it does not shorten them.
    engine.time().setMaximumDeltaTime(1.f);
    // Has to come before the mount below, which is handed this registry to resolve the types named
    // in the files.
    registerAnimationTypes(types);
    // Other modules' files may name types this registry lacks; only ours matter here.
    for (auto& e : db.mount(GAME_CONTENT_DIR, types))
      if (e.find("animation") != std::string::npos) errors.push_back(e);
  }
  // A missing controller is a non-fatal failure here and comes back as null, so callers need their
  // own ASSERT before using it. Each entry in problems() also fails the test: shipped controllers
  // must load without one.
  std::shared_ptr<AnimatorController> load(const std::string& name) {
    auto c = db.get<AnimatorController>(name);
    EXPECT_NE(c, nullptr) << name;
    if (c)
      for (auto& p : c->problems()) ADD_FAILURE() << name << ": " << p;
    return c;
  }
  // A model built as the controller's "__rig" describes.
  GameObject& rig(const char* name, std::vector<std::pair<const char*, glm::vec3>> joints) {
    auto& scene = *engine.scenes().activeScene();
    auto& model = scene.createObject(name);
    for (auto& [path, at] : joints) {
      std::string p = path;
      Transform* parent = &model.transform();
      // Splits at the last slash: "Body/ArmL" gives the parent path "Body" and the object name
      // "ArmL". A path without a slash keeps the model itself as parent.
      if (auto slash = p.rfind('/'); slash != std::string::npos) {
        parent = model.transform().find(p.substr(0, slash));
        p = p.substr(slash + 1);
      }
      auto& joint = scene.createObject(p, parent);
      joint.transform().setLocalPosition(at);
      scene.createObject("Mesh", &joint.transform());
    }
    return model;
  }
  void run(float seconds) { engine.run(seconds, 1.f / 60); }
};

// The members initialise in the order they are declared, after the base constructor has mounted
// the content. So load() finds the database filled, and the components are added to a model that
// exists. Reordering these lines would break that.
struct Hero : ContentControllers {
  std::shared_ptr<AnimatorController> controller = load("Hero Animator");
  GameObject& model = rig("Model", {{"Body", {0, 0.9f, 0}},
                                    {"Body/Head", {0, 0.65f, 0}},
                                    {"Body/ArmL", {-0.32f, 0.55f, 0}},
                                    {"Body/ArmR", {0.32f, 0.55f, 0}},
                                    {"LegL", {-0.14f, 0.9f, 0}},
                                    {"LegR", {0.14f, 0.9f, 0}}});
  EventRecorder& events = model.addComponent<EventRecorder>();
  Animator& animator = model.addComponent<Animator>();
  Hero() { animator.controller = controller; }
};

TEST_F(Hero, TheControllerHasEveryStateAndParameterTheGameNames) {
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_NE(controller, nullptr);
  for (const char* s :
       {"Idle", "Flipped_Idle", "Flipped_Idle_No_Weapon", "Idle_To_Run", "Running", "Pre Jumping",
        "Jump High Striker", "Brake", "Kicking_Boss_Shell", "Be Hit", "Attack1", "Attack2",
        "Attack3", "Attack4", "AttackPerfect", "Winning", "Greeting Princess"})
    EXPECT_GE(controller->findState(s), 0) << s;
  const std::pair<const char*, AnimatorParameterType> params[] = {
      {"Running Animation Multiplier", AnimatorParameterType::Float},
      {"Striking Animation Multiplier", AnimatorParameterType::Float},
      {"Is Pre Ingame", AnimatorParameterType::Bool},
      {"Is Dead", AnimatorParameterType::Bool},
      {"Is Grounded", AnimatorParameterType::Bool},
      {"Is In Chaos Form", AnimatorParameterType::Bool},
      {"On Way Fighting", AnimatorParameterType::Bool},
      {"Strike Back To Idle", AnimatorParameterType::Bool},
      {"Weapon Index", AnimatorParameterType::Int},
      {"Jumping Trigger", AnimatorParameterType::Trigger},
      {"Slide Left Trigger", AnimatorParameterType::Trigger},
      {"Slide Right Trigger", AnimatorParameterType::Trigger},
      {"Attack1 Trigger", AnimatorParameterType::Trigger},
      {"Attack2 Trigger", AnimatorParameterType::Trigger},
      {"Attack3 Trigger", AnimatorParameterType::Trigger},
      {"Attack4 Trigger", AnimatorParameterType::Trigger},
      {"Attack Perfect Trigger", AnimatorParameterType::Trigger},
      {"Be Hit", AnimatorParameterType::Trigger}};
  // findParameter gives a negative index for an unknown name. The ASSERT stops the test before
  // such an index is cast to size_t and used.
  for (auto& [name, type] : params) {
    const int i = controller->findParameter(name);
    ASSERT_GE(i, 0) << name;
    EXPECT_EQ(controller->parameters()[size_t(i)].type, type) << name;
  }
}

TEST_F(Hero, BossStrikesLandThroughTheirEventsAndReturnToIdle) {
  ASSERT_NE(controller, nullptr);
  // With this flag set the strikes below end in "Idle". The test of on-way strikes leaves it unset
  // and ends in "Running".
  animator.setBool("Strike Back To Idle", true);
  run(0.1f);
  animator.crossFade("Attack3", 0.15f);
  run(1.f);
  // An ASSERT, because the next line reads the second recorded event and needs it to exist.
  ASSERT_EQ(events.names(), (std::vector<std::string>{"OnStartAttacking3", "OnAttacked3"}));
  EXPECT_EQ(events.seen[1].arg.enumName, "UPPER_BODY");
  EXPECT_EQ(animator.currentStateName(), "Idle");

  // Forgets the first strike's events, so the next list holds those of the perfect strike alone.
  // Its damage event is expected twice, before the closing one.
  events.seen.clear();
  animator.setTrigger("Attack Perfect Trigger");
  run(2.f);
  EXPECT_EQ(events.names(),
            (std::vector<std::string>{"OnPerfectStrikeDealingDamage",
                                      "OnPerfectStrikeDealingDamage", "OnPerfectStriked"}));
  EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(Hero, FasterStrikesFireTheirEventsSooner) {
  ASSERT_NE(controller, nullptr);
  animator.setFloat("Striking Animation Multiplier", 2.f);
  run(0.05f);
  animator.play("Attack3");
  run(0.2f);  // 0.4 s of the clip: the blow (0.45 s) has not landed
  EXPECT_EQ(events.count("OnAttacked3"), 0);
  // Another 0.05 s at double speed brings the clip to about 0.5 s, past the blow at 0.45 s. At
  // normal speed it would stand at 0.25 s and the event would still be missing.
  run(0.05f);
  EXPECT_EQ(events.count("OnAttacked3"), 1);
}

TEST_F(Hero, OnWayStrikesGoBackToRunningAndTheLegsMove) {
  ASSERT_NE(controller, nullptr);
  animator.play("Running");
  run(0.1f);
  animator.setTrigger("Attack1 Trigger");
  run(0.7f);
  EXPECT_EQ(events.count("OnStartAttacking1"), 1);
  EXPECT_EQ(animator.currentStateName(), "Running");
  Transform& leg = *model.transform().find("LegL");
  const glm::quat a = leg.localRotation();
  run(0.15f);
  // inverse(a) times the new rotation is the turn made since a was taken. More than 10 degrees in
  // 0.15 s shows that the run cycle really poses the leg, beyond the state name being right.
  EXPECT_GT(glm::degrees(glm::angle(glm::inverse(a) * leg.localRotation())), 10.f);
}

TEST_F(Hero, DeathTakesOverFromAnyStateOnce) {
  ASSERT_NE(controller, nullptr);
  animator.play("Running");
  run(0.1f);
  animator.setBool("Is Dead", true);
  run(0.5f);
  EXPECT_EQ(animator.currentStateName(), "Dying");
  const float t = animator.normalizedTime();
  animator.setTrigger("Be Hit");  // no reactions once dead
  run(0.1f);
  EXPECT_EQ(animator.currentStateName(), "Dying");
  // The time must have moved on from t. Had the trigger or the still-set "Is Dead" flag entered
  // "Dying" again, the clip would have restarted and the time dropped back.
  EXPECT_GT(animator.normalizedTime(), t);
}

// Runs on the base fixture, since it needs another controller and another rig than Hero's. The
// animator gets its controller before the first step.
TEST_F(ContentControllers, TheBossLandsItsBlowsAndDiesThroughEvents) {
  EXPECT_TRUE(errors.empty()) << errors.front();
  auto controller = load("Boss Animator");
  ASSERT_NE(controller, nullptr);
  for (const char* s : {"Idle", "Boss Scaring", "Boss Jumping Down", "Attack Hand Down Boss",
                        "Attack Foot Down Boss", "Be Hit Upper Body", "Be Hit Center Body",
                        "Be Hit Lower Body", "Dying"})
    EXPECT_GE(controller->findState(s), 0) << s;
  auto& model = rig("Boss", {{"Body", {0, 1.6f, 0}},
                             {"Body/Shell", {0, 0.6f, -0.5f}},
                             {"Body/Head", {0, 1.5f, 0.3f}},
                             {"Body/ArmL", {-1.1f, 1.1f, 0}},
                             {"Body/ArmR", {1.1f, 1.1f, 0}},
                             {"LegL", {-0.5f, 1.6f, 0}},
                             {"LegR", {0.5f, 1.6f, 0}}});
  auto& events = model.addComponent<EventRecorder>();
  auto& animator = model.addComponent<Animator>();
  animator.controller = controller;
  run(0.1f);
  animator.crossFade("Attack Hand Down Boss", 0.1f);
  run(1.5f);
  ASSERT_EQ(events.names(), std::vector<std::string>{"OnEventStringState"});
  EXPECT_EQ(events.seen[0].arg.text, "Hand");
  EXPECT_EQ(animator.currentStateName(), "Idle");
  animator.setTrigger("Be Hit Lower Body");
  // Only a few frames pass, so the reaction is caught while it is still playing.
  run(0.05f);
  EXPECT_EQ(animator.currentStateName(), "Be Hit Lower Body");
  events.seen.clear();
  animator.crossFade("Dying", 0.2f);
  // Long enough for both death events. "Dying" must remain the current state afterwards, with no
  // way back to "Idle".
  run(3.5f);
  EXPECT_EQ(events.names(),
            (std::vector<std::string>{"OnBossKneeled", "OnTurtleBossCompletelyDied"}));
  EXPECT_EQ(animator.currentStateName(), "Dying");

  // For this controller only loading and two state names are checked; load() still fails the test
  // on any reported problem.
  auto treasure = load("Treasure Boss Animator");
  ASSERT_NE(treasure, nullptr);
  EXPECT_GE(treasure->findState("Treasure Be Hitted"), 0);
  EXPECT_GE(treasure->findState("Treasure Openning"), 0);
}

}  // namespace
}  // namespace animtest
