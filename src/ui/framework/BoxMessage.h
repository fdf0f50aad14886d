#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// A toast: SetMessage shows the text and closes the panel half a second of game time later.
// Each message starts its own timer, so a second message within the half second is closed by
// the first message's timer.
class BoxMessage : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<OrbitEngine::UI::UIElement> panel;

  static constexpr float kShowSeconds = 0.5f;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void SetMessage(const std::string& mess);

 private:
  engine::Coroutine closeLater();
};

}  // namespace Runner::Core::UI
