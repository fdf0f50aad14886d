#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/framework/ConfiguredEvent.h"

namespace Runner::Core::UI {

// Runs calls set up in content when the button on its object is clicked: raise a channel
// (the home screen's box buttons), switch objects on or off (the shop's tabs).
//   {"type": "ButtonCalls", "onClick": {"calls": [{"action": "Raise", "channel": {"asset": "Show
//   shop box"}}]}}
class ButtonCalls : public engine::Component {
 public:
  OrbitEngine::UI::ConfiguredEvent onClick;

  void reflect(engine::FieldIO& io) override { engine::field(io, "onClick", onClick); }
  void onEnable() override {
    auto* b = getComponent<engine::ui::Button>();
    if (!b || hook_) return;
    button_ = b->ref<engine::ui::Button>();
    hook_ = b->onClick.addListener([this] { onClick.Invoke(&gameObject()); });
  }
  void onDisable() override {
    if (auto* b = button_.get(); b && hook_) b->onClick.removeListener(hook_);
    hook_ = 0;
  }

 private:
  engine::Ref<engine::ui::Button> button_;
  int hook_ = 0;
};

}  // namespace Runner::Core::UI
