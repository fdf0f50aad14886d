#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"

namespace uitest {

// An engine with one canvas (window = design space unless a test sets a screen size) and an
// event system.
struct UiFixture : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* canvasObject = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::EventSystem* events = nullptr;

  UiFixture() {
    canvasObject = &scene().createObject("Canvas");
    canvas = &canvasObject->addComponent<engine::ui::Canvas>();
    events = &scene().createObject("EventSystem").addComponent<engine::ui::EventSystem>();
  }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }

  // An element anchored at its parent's centre, offset by pos (y up) and of the given size.
  engine::GameObject& element(const std::string& name, engine::GameObject* parent = nullptr,
                              glm::vec2 pos = {0.f, 0.f}, glm::vec2 size = {100.f, 100.f}) {
    auto& g = scene().createObject(name, &(parent ? parent : canvasObject)->transform());
    auto& rt = g.addComponent<engine::ui::RectTransform>();
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    return g;
  }
  engine::ui::Button& button(const std::string& name, engine::GameObject* parent = nullptr,
                             glm::vec2 pos = {0.f, 0.f}, glm::vec2 size = {100.f, 100.f}) {
    auto& g = element(name, parent, pos, size);
    g.addComponent<engine::ui::Image>();
    return g.addComponent<engine::ui::Button>();
  }
  // A press and release at window points, handled at once.
  void tap(glm::vec2 at, int finger = 0) {
    events->pointerDown(finger, at);
    events->pointerUp(finger, at);
    events->processPending();
  }
  void drag(glm::vec2 from, glm::vec2 to, int steps = 4, int finger = 0) {
    events->pointerDown(finger, from);
    for (int i = 1; i <= steps; ++i)
      events->pointerMove(finger, from + (to - from) * (float(i) / float(steps)));
    events->pointerUp(finger, to);
    events->processPending();
  }
};

// Design-space centre of the canvas: (540, 960).
inline constexpr glm::vec2 kCentre{540.f, 960.f};

inline void expectRect(const engine::ui::Rect& r, glm::vec2 min, glm::vec2 max, float eps = 1e-3f) {
  EXPECT_NEAR(r.min.x, min.x, eps);
  EXPECT_NEAR(r.min.y, min.y, eps);
  EXPECT_NEAR(r.max.x, max.x, eps);
  EXPECT_NEAR(r.max.y, max.y, eps);
}

}  // namespace uitest
