#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A pressable button: onClick when released over itself while interactable; onDown and onUp
// around every press it takes while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  Event<const PointerEventData&> onDown;
  Event<const PointerEventData&> onUp;

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerClick(PointerEventData& e) override;
  // Clicks from code (keyboard, tests): the same checks as a pointer click.
  bool press();
};

}  // namespace engine::ui
