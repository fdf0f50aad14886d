/*
 * Shows a short message on a panel that start has closed, and closes it again from a coroutine
 * after kShowSeconds.
 */
#include "ui/framework/BoxMessage.h"

#include "engine/core/Reflect.h"

namespace Runner::Core::UI {

void BoxMessage::reflect(engine::FieldIO& io) {
  engine::field(io, "messageText", messageText);
  engine::field(io, "panel", panel);
}

void BoxMessage::start() {
  if (auto* p = panel.get()) p->close(true);
}

void BoxMessage::SetMessage(const std::string& mess) {
  if (auto* t = messageText.get()) t->setText(mess);
  if (auto* p = panel.get()) p->show();
  startCoroutine(closeLater());
}

engine::Coroutine BoxMessage::closeLater() {
  engine::WaitForSeconds wait{kShowSeconds};
  co_await wait;
  // Resolved after the wait, since the panel may be gone by then.
  if (auto* p = panel.get()) p->close();
}

}  // namespace Runner::Core::UI
