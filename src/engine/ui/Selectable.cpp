/*
 * Derives a widget's visual state from its interactable flag, the groups above it and a count of
 * presses. Pointer events, setInteractable and the per-frame update all go through evaluateState,
 * which acts only on a change: it stores the state, shows it, then raises the event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void ColorBlock::reflect(FieldIO& io) {
  field(io, "normalColor", normalColor);
  field(io, "pressedColor", pressedColor);
  field(io, "disabledColor", disabledColor);
  field(io, "colorMultiplier", colorMultiplier);
}

void Selectable::reflect(FieldIO& io) {
  field(io, "interactable", interactable);
  field(io, "transition", transition);
  field(io, "colors", colors);
  field(io, "targetGraphic", targetGraphic);
}

void Selectable::awake() {
  if (!targetGraphic)
    if (auto* g = getComponent<Graphic>()) targetGraphic = g->ref<Graphic>();
}

void Selectable::onEnable() { evaluateState(true); }

void Selectable::onDisable() {
  pressCount_ = 0;
  state_ = SelectionState::Normal;
  // Forgets what was shown, so that the next enable applies its state even if it is Normal again.
  // The tint returns to white and no event is raised.
  stateShown_ = false;
  if (auto* g = targetGraphic.get()) g->setTint(glm::vec4(1.f));
}

// Polling picks up changes to groups above and direct writes to the flag, which do not call in
// here.
void Selectable::update() { evaluateState(false); }

void Selectable::setInteractable(bool on) {
  if (interactable == on) return;
  interactable = on;
  // Drops held presses, so turning the widget on again does not show it pressed.
  if (!on) pressCount_ = 0;
  evaluateState(false);
}

bool Selectable::isInteractable() const {
  return interactable && groupStateAt(gameObject()).interactable;
}

void Selectable::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  // A count, not a flag: with two fingers down, lifting one leaves it pressed.
  ++pressCount_;
  evaluateState(false);
}

void Selectable::onPointerUp(PointerEventData&) {
  // A release can arrive after the count was reset or after its press was ignored, so it must not
  // go below zero.
  if (pressCount_ > 0) --pressCount_;
  evaluateState(false);
}

void Selectable::evaluateState(bool instant) {
  SelectionState s = SelectionState::Normal;
  if (!isInteractable())
    s = SelectionState::Disabled;
  else if (pressCount_ > 0)
    s = SelectionState::Pressed;
  // Disabled takes precedence over pressed in the choice above.
  if (stateShown_ && s == state_) return;
  state_ = s;
  stateShown_ = true;
  doStateTransition(s, instant);
  onStateChanged.invoke(s);
}

void Selectable::doStateTransition(SelectionState s, bool) {
  if (transition != SelectionTransition::ColorTint) return;
  if (!targetGraphic)  // a graphic added after the selectable woke
    if (auto* own = getComponent<Graphic>()) targetGraphic = own->ref<Graphic>();
  auto* g = targetGraphic.get();
  if (!g) return;
  glm::vec4 tint = colors.normalColor;
  if (s == SelectionState::Pressed)
    tint = colors.pressedColor;
  else if (s == SelectionState::Disabled)
    tint = colors.disabledColor;
  // The multiplier scales all four components, alpha included.
  g->setTint(tint * colors.colorMultiplier);
}

}  // namespace engine::ui
