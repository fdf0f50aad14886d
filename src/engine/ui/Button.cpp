/*
 * Adds click, press and release events to a selectable, with pointer and code clicks sharing
 * press().
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) onDown.invoke(e);
}

void Button::onPointerUp(PointerEventData& e) {
  // Read before the base handler, which may clear it, so a release without a press raises nothing.
  const bool wasPressed = isPressed();
  Selectable::onPointerUp(e);
  if (wasPressed) onUp.invoke(e);
}

void Button::onPointerClick(PointerEventData&) { press(); }

bool Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  auto keep = shared_from_this();  // a listener may destroy the button
  onClick.invoke();
  return true;
}

}  // namespace engine::ui
