#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "messaging/Channels.h"

// A home-screen button whose box is not in the game yet (daily reward, lucky wheel, shop,
// settings): a press shows a short "Coming soon!" dialog titled with the box's name, so no
// button is dead. The button is the one on the same object when none is set.
//   {"type": "ComingSoonButton", "boxName": "Lucky wheel", "dialogEvent": {"asset": "Dialog"}}
class ComingSoonButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> button;
  std::string boxName;
  std::shared_ptr<DialogEventGameEvent> dialogEvent;
  float time = 1.5f;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void OnClick();

 private:
  int listener_ = 0;
};
