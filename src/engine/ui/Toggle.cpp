/*
 * Keeps a flag and its mark in step: clicks go through setIsOn, which updates the mark before
 * listeners hear.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflect.h"

namespace engine::ui {

void Toggle::reflect(FieldIO& io) {
  Selectable::reflect(io);
  field(io, "graphic", graphic);
  field(io, "isOn", isOn_);
}

void Toggle::awake() {
  Selectable::awake();
  showGraphic();
}

void Toggle::setIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  showGraphic();
  if (notify) onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // A listener may drop the last other reference to this toggle, so this one keeps it alive
  // through the call.
  auto keep = shared_from_this();
  setIsOn(!isOn_);
}

void Toggle::showGraphic() {
  if (auto* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace engine::ui
