#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "messaging/Channels.h"
#include "messaging/Records.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// A titled message box shown by a DialogEvent. While enabled it hears DialogEvent records on
// the typed event bus and on the dialog channels it is given (the channels the game raises
// them on: "No Ads Available", "Coming soon!"). A dialog without a close button and with a
// time closes itself after that many seconds of game time.
//   {"type": "BoxDialog", "container": {"object": "Panel"}, "contentLabel": {...},
//    "titleLabel": {...}, "btnClose": {...}, "dialogEvents": [{"asset": "DialogEvent"}]}
class BoxDialog : public engine::Component {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> container;
  engine::Ref<engine::ui::Text> contentLabel;
  engine::Ref<engine::ui::Text> titleLabel;
  engine::Ref<engine::ui::Button> btnClose;
  std::vector<std::shared_ptr<DialogEventGameEvent>> dialogEvents;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void OnDialogEvent(const DialogEvent& e);
  // Cancels the pending timed close and closes the panel.
  void OnBack();
  // A tap outside the dialog: ignored while the close button is shown.
  void onBackEvenryWhere();

 private:
  engine::Coroutine closeAfter(float seconds);
  void listen(bool on);
  engine::Ref<OrbitEngine::UI::UIElement> heardContainer_;
  int closeHook_ = 0;
};

}  // namespace Runner::Core::UI
