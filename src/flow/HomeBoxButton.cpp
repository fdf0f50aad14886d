/*
 * Turns a button press into either opening a panel or raising a placeholder dialog, with the press
 * listener held only between onEnable and onDisable.
 */
#include "flow/HomeBoxButton.h"

void HomeBoxButton::reflect(engine::FieldIO& io) {
  engine::field(io, "button", button);
  engine::field(io, "boxName", boxName);
  engine::field(io, "box", box);
  engine::field(io, "dialogEvent", dialogEvent);
  engine::field(io, "time", time);
}

void HomeBoxButton::onEnable() {
  if (!button)
    if (auto* b = getComponent<engine::ui::Button>()) button = b->ref<engine::ui::Button>();
  if (auto* b = button.get()) listener_ = b->onClick.addListener([this] { OnClick(); });
}

// The id from addListener is needed to detach; clearing it leaves no stale id behind for a later
// disable.
void HomeBoxButton::onDisable() {
  if (auto* b = button.get()) b->onClick.removeListener(listener_);
  listener_ = 0;
}

// A box that resolves wins and returns early; with neither a box nor a dialogEvent the press does
// nothing.
void HomeBoxButton::OnClick() {
  if (auto* panel = box.get()) {
    panel->show();
    return;
  }
  if (!dialogEvent) return;
  DialogEvent e;
  e.title = boxName;
  e.content = "Coming soon!";
  e.CloseButton = false;
  e.time = time;
  dialogEvent->Raise(e);
}
