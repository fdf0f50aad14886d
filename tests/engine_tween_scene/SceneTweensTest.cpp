/*
 * Runs the scene tween bindings against a live engine and checks the values they write, then what
 * ends them: completion, destruction of the owner or an explicit kill. Where a number is expected
 * half-way, the ease is forced to linear so that it follows directly from start and end. Time
 * passes only through the fixture's seconds() and frames(), so each test controls exactly how far
 * its tweens have run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneTweenSupport.h"
#include "engine/tween/scene/SceneTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::tween;
using tweenscene::expectVec;

namespace {

// The parent sits at x = 10, so the box's world and local positions differ and a binding that
// wrote the wrong one would miss its expected value: local x 2 is world x 12.
struct SceneTweens : tweenscene::SceneTweenFixture {
  GameObject* parent = nullptr;
  GameObject* obj = nullptr;
  SceneTweens() {
    parent = &object("Parent");
    parent->transform().setPosition({10.f, 0.f, 0.f});
    obj = &object("Box", parent);
  }
};

// Each binding over 1 s with a linear ease: the value half-way and at the end.
struct TransformCase {
  const char* name;
  std::function<Tween(GameObject&)> start;
  std::function<glm::vec3(GameObject&)> read;
  glm::vec3 half, end;
};

// Every case starts from world (10, 0, 0). The jump of height 2 to x = 14 is at its peak (12, 2,
// 0) half-way, and the path is at its first waypoint (11, 1, 0) by then, its two legs being
// equally long.
TEST_F(SceneTweens, TransformBindingsMoveTheirOwnProperty) {
  const std::vector<TransformCase> cases = {
      {"world move",
       [](GameObject& g) {
         return moveTo(g, {12, 4, 0}, 1.f);
       },
       [](GameObject& g) { return g.transform().position(); },
       {11, 2, 0},
       {12, 4, 0}},
      {"local move",
       [](GameObject& g) {
         return localMoveTo(g, {2, 4, 0}, 1.f);
       },
       [](GameObject& g) { return g.transform().localPosition(); },
       {1, 2, 0},
       {2, 4, 0}},
      {"world axis",
       [](GameObject& g) { return moveAxisTo(g, Axis::X, 14.f, 1.f); },
       [](GameObject& g) { return g.transform().position(); },
       {12, 0, 0},
       {14, 0, 0}},
      {"local axis",
       [](GameObject& g) { return moveAxisTo(g, Axis::Z, -4.f, 1.f, Space::Self); },
       [](GameObject& g) { return g.transform().localPosition(); },
       {0, 0, -2},
       {0, 0, -4}},
      {"scale",
       [](GameObject& g) { return scaleTo(g, 3.f, 1.f); },
       [](GameObject& g) { return g.transform().localScale(); },
       {2, 2, 2},
       {3, 3, 3}},
      {"local rotation",
       [](GameObject& g) {
         return localRotateTo(g, {0, 90, 0}, 1.f);
       },
       [](GameObject& g) { return g.transform().localEulerAngles(); },
       {0, 45, 0},
       {0, 90, 0}},
      {"world rotation",
       [](GameObject& g) { return rotateTo(g, glm::vec3(0, 0, 60), 1.f); },
       [](GameObject& g) { return g.transform().eulerAngles(); },
       {0, 0, 30},
       {0, 0, 60}},
      {"jump",
       [](GameObject& g) {
         return jumpTo(g, {14, 0, 0}, 2.f, 1, 1.f);
       },
       [](GameObject& g) { return g.transform().position(); },
       {12, 2, 0},
       {14, 0, 0}},
      {"path",
       [](GameObject& g) {
         return followPath(g, {{11, 1, 0}, {12, 0, 0}}, 1.f);
       },
       [](GameObject& g) { return g.transform().position(); },
       {11, 1, 0},
       {12, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one box, so each must undo what the last one left; local zero puts it back
    // at world x = 10, the start the expected values are worked from.
    obj->transform().setLocalPosition({0, 0, 0});
    obj->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    obj->transform().setLocalScale({1, 1, 1});
    Tween t = c.start(*obj).setEase(Ease::Linear);
    seconds(0.5f);
    expectVec(c.read(*obj), c.half, 2e-2f);
    seconds(0.5f);
    expectVec(c.read(*obj), c.end, 1e-3f);
    EXPECT_FALSE(t.isActive());
  }
}

// From 350 to 10 the short way is +20 degrees, so half-way is 360, which is the same as 0; the
// whole turn keeps the plain difference of -340 and passes 350 - 170 = 180.
TEST_F(SceneTweens, EulerRotationsTakeTheShortWayOrTheWholeTurn) {
  struct Case {
    float from, to;
    RotateMode mode;
    float half;
  };
  const Case cases[] = {
      {350.f, 10.f, RotateMode::Shortest, 0.f},  // through 0, not back round through 180
      {350.f, 10.f, RotateMode::FullTurn, 180.f},
      {0.f, 360.f, RotateMode::FullTurn, 180.f},  // one whole spin
      {0.f, 360.f, RotateMode::Shortest, 0.f},    // already there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to
                                    << (c.mode == RotateMode::Shortest ? " shortest" : " full"));
    obj->transform().setLocalEulerAngles({0, c.from, 0});
    localRotateTo(*obj, {0, c.to, 0}, 1.f, c.mode).setEase(Ease::Linear);
    seconds(0.5f);
    const float y = obj->transform().localEulerAngles().y;
    // Measures the distance round the circle, as an angle expected at 0 may be read back as 359.9:
    // the plain difference is 359.9, the other way round 0.1, and the smaller counts.
    EXPECT_NEAR(std::min(std::abs(y - c.half), 360.f - std::abs(y - c.half)), 0.f, 0.5f)
        << "y = " << y;
    // Lets the tween run out, or it would go on writing over the next case's starting angle.
    seconds(0.5f);
  }
}

TEST_F(SceneTweens, UiAndMaterialBindings) {
  auto& image = obj->addComponent<ui::Image>();
  auto& label = object("Label").addComponent<ui::Text>();
  auto& group = object("Group").addComponent<ui::CanvasGroup>();
  auto& material = object("Mesh").addComponent<tweenscene::FakeMaterial>();
  image.setFillAmount(0.f);
  material.floats["_Glow"] = 1.f;

  colourTo(image, {1, 0, 0, 1}, 1.f).setEase(Ease::Linear);
  fillTo(image, 1.f, 1.f).setEase(Ease::Linear);
  fadeTo(label, 0.f, 1.f).setEase(Ease::Linear);
  fadeTo(group, 0.f, 1.f).setEase(Ease::Linear);
  materialFloatTo(material.gameObject(), "_Glow", 3.f, 1.f).setEase(Ease::Linear);
  // _Color has no value yet, and the half-way check of (0, 0, 0.5, 0.5) expects the tween to start
  // from all zeros; _Glow was set to 1 and so passes 2.
  materialColourTo(material.gameObject(), "_Color", {0, 0, 1, 1}, 1.f).setEase(Ease::Linear);
  seconds(0.5f);
  expectVec(image.colour, {1, 0.5f, 0.5f, 1});
  EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-3f);
  EXPECT_NEAR(label.colour.a, 0.5f, 1e-3f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(material.floats["_Glow"], 2.f, 1e-3f);
  expectVec(material.vectors["_Color"], {0, 0, 0.5f, 0.5f});
  seconds(0.5f);
  expectVec(label.colour, {1, 1, 1, 0});
  EXPECT_NEAR(group.alpha, 0.f, 1e-6f);
}

TEST_F(SceneTweens, AMaterialTweenOnAnObjectWithoutMaterialIsInert) {
  Tween t = materialFloatTo(*obj, "_Glow", 1.f, 1.f);
  EXPECT_FALSE(t.isActive());
  t.setEase(Ease::OutQuad).onComplete([] { FAIL(); });  // harmless on an inert handle
  seconds(1.5f);
}

TEST_F(SceneTweens, AnyValueThroughGetterAndSetterStopsWithItsOwner) {
  int coins = 0;
  auto& counter = object("Counter");
  valueTo(
      counter, [&] { return coins; }, [&](int v) { coins = v; }, 100, 1.f)
      .setEase(Ease::Linear);
  seconds(0.5f);
  EXPECT_EQ(coins, 50);
  engine.destroy(counter);
  seconds(0.5f);
  // One frame moves the count by 100 / 64, about 1.56, so a single late write brings 50 to at most
  // 52.
  EXPECT_LE(coins, 52);  // at most the frame of the destruction was still written
  EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(SceneTweens, ADestroyedObjectStopsItsTweensWithoutCallbacks) {
  struct Case {
    const char* name;
    bool destroyComponentOnly;
  };
  for (const Case c : {Case{"object", false}, Case{"component", true}}) {
    SCOPED_TRACE(c.name);
    auto& g = object("Doomed");
    auto& image = g.addComponent<ui::Image>();
    // The callbacks hold references to these locals of one iteration, so no tween may outlive it;
    // the zero active count below checks that.
    int completions = 0, updates = 0;
    moveTo(g, {5, 0, 0}, 1.f).onComplete([&] { ++completions; });
    colourTo(image, {0, 0, 0, 1}, 1.f).onUpdate([&] { ++updates; }).onComplete([&] {
      ++completions;
    });
    seconds(0.25f);
    const int updatesBefore = updates;
    if (c.destroyComponentOnly) {
      engine.destroy(image);
    } else {
      engine.destroy(g);
    }
    seconds(1.f);
    EXPECT_EQ(completions, c.destroyComponentOnly ? 1 : 0);  // the move of a live object still ends
    EXPECT_LE(updates, updatesBefore + 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
    if (c.destroyComponentOnly) engine.destroy(g);
    frames(1);
  }
}

TEST_F(SceneTweens, KillTweensOfAnObjectTakesItsComponentsTweensToo) {
  auto& image = obj->addComponent<ui::Image>();
  auto& other = object("Other");
  bool moved = false, otherDone = false;
  moveTo(*obj, {20, 0, 0}, 1.f).onComplete([&] { moved = true; });
  colourTo(image, {0, 1, 0, 1}, 1.f);
  moveTo(other, {0, 9, 0}, 1.f).onComplete([&] { otherDone = true; });
  seconds(0.25f);
  EXPECT_TRUE(isTweening(*obj));

  // Two tweens count: the move on the object and the colour on its image. Completing puts both at
  // their end values and runs onComplete at once, without another frame.
  EXPECT_EQ(killTweensOf(*obj, /*complete=*/true), 2);
  EXPECT_TRUE(moved);
  expectVec(obj->transform().position(), {20, 0, 0});
  expectVec(image.colour, {0, 1, 0, 1});
  EXPECT_FALSE(isTweening(*obj));
  EXPECT_TRUE(isTweening(other));

  // Killing without completing leaves the value where it is and calls nothing.
  seconds(0.25f);
  // At 0.5 s of 1 s the move is still under way, so the kill catches it in mid-flight and the
  // position must then hold for a further second.
  const glm::vec3 at = other.transform().position();
  EXPECT_EQ(killTweensOf(other), 1);
  seconds(1.f);
  EXPECT_FALSE(otherDone);
  expectVec(other.transform().position(), at);
}

// Killing by component is narrower: the move aimed at the object is neither counted nor stopped.
TEST_F(SceneTweens, KillTweensOfAComponentLeavesTheObjectsOwn) {
  auto& image = obj->addComponent<ui::Image>();
  moveTo(*obj, {20, 0, 0}, 1.f);
  fadeTo(image, 0.f, 1.f);
  EXPECT_EQ(killTweensOf(image), 1);
  EXPECT_TRUE(isTweening(*obj));
  EXPECT_FALSE(isTweening(image));
}

}  // namespace
