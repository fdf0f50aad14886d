#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "messaging/Channels.h"
#include "ui/framework/UIElement.h"

// A home-screen button that opens one box (daily reward, lucky wheel, shop, settings). The box
// is the panel named in `box`; a box that is not in the game yet leaves `box` unset, and a
// press shows a short "Coming soon!" dialog titled with the box's name instead, so no button is
// dead. Wiring a box is one line of content on its button:
//   {"type": "HomeBoxButton", "boxName": "Lucky wheel", "box": {"object": "UI/Boxes/Lucky Wheel"},
//    "dialogEvent": {"asset": "Dialog"}}
// The button is the one on the same object when none is set.
class HomeBoxButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> button;
  std::string boxName;
  engine::Ref<OrbitEngine::UI::UIElement> box;
  std::shared_ptr<DialogEventGameEvent> dialogEvent;
  float time = 1.5f;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void OnClick();

 private:
  int listener_ = 0;
};
