#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/framework/ConfiguredEvent.h"

namespace engine::ui {
class Button;
}

namespace Runner::Core::UI {

// Wires the button on its object to screen operations: each click runs the configured calls
// (show, close, switch on or off, raise), then the named operations in order. An operation's
// screen is the given object's component that offers it, or, without an object, the first
// screen of the named type in the loaded scenes (a screen of another template, such as the
// end-of-level box the reward card reports to); it is looked up at each click.
//   {"type": "ButtonCalls", "calls": [{"object": "../../", "operation": "noThankClick"},
//    {"type": "BoxEndGame", "operation": "OnCardRewardClosed"}],
//    "onClick": {"calls": [{"action": "Close", "path": "../.."}]}}
class ButtonCalls : public engine::Component {
 public:
  struct Call {
    engine::Ref<engine::GameObject> object;
    std::string type;
    std::string operation;
    void reflect(engine::FieldIO& io);
  };
  std::vector<Call> calls;
  OrbitEngine::UI::ConfiguredEvent onClick;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  // What a click does (also for tests and keyboard shortcuts).
  void Click();

 private:
  std::function<void()> resolve(const Call& c) const;
  engine::Ref<engine::ui::Button> heard_;
  int hook_ = 0;
};

}  // namespace Runner::Core::UI
