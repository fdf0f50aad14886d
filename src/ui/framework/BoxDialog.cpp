/*
 * Fills and opens a panel from a DialogEvent, and closes it by timer, back press or outside tap.
 * Enabling subscribes to the event bus, the channels and the panel's start of closing; disabling
 * undoes all three, so a dialog raised while disabled is not shown. A timed close runs as a
 * coroutine, which OnBack cancels.
 */
#include "ui/framework/BoxDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "messaging/EventBus.h"

namespace Runner::Core::UI {

void BoxDialog::reflect(engine::FieldIO& io) {
  engine::field(io, "container", container);
  engine::field(io, "contentLabel", contentLabel);
  engine::field(io, "titleLabel", titleLabel);
  engine::field(io, "btnClose", btnClose);
  engine::field(io, "dialogEvents", dialogEvents);
}

void BoxDialog::onEnable() { listen(true); }

void BoxDialog::onDisable() { listen(false); }

void BoxDialog::listen(bool on) {
  if (on) {
    EventBus::Register<DialogEvent>(this, [this](const DialogEvent& e) { OnDialogEvent(e); });
    for (auto& channel : dialogEvents)
      if (channel) channel->AddListener(this, &BoxDialog::OnDialogEvent);
    // However the panel gets closed (a back press on the panel itself included), a timed
    // close still pending must not close the next dialog early.
    if (auto* c = container.get()) {
      closeHook_ = c->onStartCloseEvent.AddListener([this] { stopAllCoroutines(); });
      // Remembered so that listen(false) removes the hook from the panel it was added to, even if
      // container has changed meanwhile.
      heardContainer_ = container;
    }
    return;
  }
  EventBus::Unregister<DialogEvent>(this);
  for (auto& channel : dialogEvents)
    if (channel) channel->RemoveListener(this, &BoxDialog::OnDialogEvent);
  if (auto* c = heardContainer_.get()) c->onStartCloseEvent.RemoveListener(closeHook_);
  heardContainer_.reset();
}

void BoxDialog::OnDialogEvent(const DialogEvent& e) {
  if (auto* b = btnClose.get()) b->gameObject().setActive(e.CloseButton);
  if (auto* l = contentLabel.get()) l->setText(e.content);
  if (auto* l = titleLabel.get()) l->setText(e.title);
  if (auto* c = container.get()) c->show();
  // A time of 0 means no timed close, and with a close button the time is ignored.
  if (!e.CloseButton && e.time != 0.f) startCoroutine(closeAfter(e.time));
}

engine::Coroutine BoxDialog::closeAfter(float seconds) {
  engine::WaitForSeconds wait{seconds};
  co_await wait;
  // Resolved after the wait, as the panel may be gone by then.
  if (auto* c = container.get()) c->close();
}

void BoxDialog::OnBack() {
  stopAllCoroutines();
  if (auto* c = container.get()) c->close();
}

void BoxDialog::onBackEvenryWhere() {
  // A missing button counts as hidden, so the tap then closes the dialog.
  if (auto* b = btnClose.get(); b && b->gameObject().activeSelf()) return;
  OnBack();
}

}  // namespace Runner::Core::UI
