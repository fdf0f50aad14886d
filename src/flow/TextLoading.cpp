/*
 * Types a caption in an endless loop: Typing raises isReset when it finishes, and update answers
 * by calling restart for the next round.
 */
#include "flow/TextLoading.h"

void TextLoading::reflect(engine::FieldIO& io) {
  engine::field(io, "text", text);
  engine::field(io, "fixed_content", fixed_content);
  engine::field(io, "typing_content", typing_content);
  engine::field(io, "isReset", isReset);
}

void TextLoading::start() {
  if (!text)
    if (auto* t = getComponent<engine::ui::Text>()) text = t->ref<engine::ui::Text>();
  restart();
}

void TextLoading::update() {
  if (isReset) restart();
}

void TextLoading::restart() {
  if (auto* t = text.get()) t->setText(fixed_content);
  startCoroutine(Typing());
}

engine::Coroutine TextLoading::Typing() {
  // Cleared before the first wait, so update does not start a second round beside this one. With
  // the default texts a round takes 0.5 + 3 * 0.125 = 0.875 s.
  isReset = false;
  co_await engine::WaitForSeconds{0.5f};
  std::string shown = fixed_content;
  for (char c : typing_content) {
    shown += c;
    if (auto* t = text.get()) t->setText(shown);
    co_await engine::WaitForSeconds{0.125f};
  }
  isReset = true;
}
