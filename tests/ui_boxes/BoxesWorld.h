#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/TimeCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "messaging/EventBus.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Records.h"
#include "services_zum/ZumWorld.h"

namespace boxestest {

using Clock = std::chrono::system_clock;
using zumtest::localTime;

// The services' world (content, an in-memory save, the house-ad network filling every rewarded
// ad at once) with the wall clock under the test's hand, and every reward flight recorded.
struct BoxesWorld {
  zumtest::ZumWorld w;
  Clock::time_point& now = w.now;
  std::vector<RewardEvent> rewards;
  std::shared_ptr<InventoryVariable> inventory;

  BoxesWorld() {
    Runner::Core::TimeCounter::deviceClock() = [this] { return now; };
    EventBus::Register<RewardEvent>(this, [this](const RewardEvent& e) { rewards.push_back(e); });
    inventory = asset<InventoryVariable>("Inventory");
    inventory->SetValue({});
    w.start();
  }
  ~BoxesWorld() { EventBus::Unregister<RewardEvent>(this); }

  template <class T>
  std::shared_ptr<T> asset(const std::string& name) {
    auto a = w.engine.assets().get<T>(name);
    EXPECT_TRUE(a) << "no asset \"" << name << "\"";
    return a;
  }
  engine::Scene& scene() { return *w.engine.scenes().activeScene(); }
  engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& g = scene().createObject(name, parent ? &parent->transform() : nullptr);
    g.addComponent<engine::ui::RectTransform>();
    return g;
  }
  engine::ui::Button& button(const std::string& name, engine::GameObject& parent) {
    return object(name, &parent).addComponent<engine::ui::Button>();
  }
  engine::ui::Text& text(const std::string& name, engine::GameObject& parent) {
    return object(name, &parent).addComponent<engine::ui::Text>();
  }
  void step() { w.step(); }
  // Simulated seconds: the game's clock and the wall clock move together, in frames of an
  // exact binary length.
  void run(double seconds) {
    const int frames = int(seconds * 64.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      now += std::chrono::microseconds(15625);
      w.step(1.f / 64.f);
    }
  }
  // Every pending flight lands (the reward box would do it on screen).
  void land() {
    auto flights = rewards;
    rewards.clear();
    for (auto& r : flights)
      if (r.onFinishMove) r.onFinishMove();
  }
  int quantity(const std::string& itemAsset) {
    return inventory->GetQuantityItem(*asset<Runner::Core::BaseItem>(itemAsset));
  }
};

}  // namespace boxestest
