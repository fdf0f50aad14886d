#include "flow/OnTapToPlayButton.h"

#include "audio/SoundManager.h"

void OnTapToPlayButton::onPointerDown(engine::ui::PointerEventData&) {
  if (onTapToPlay) onTapToPlay->Raise();
  gameObject().setActive(false);
  if (auto* s = SoundManager::instance()) s->PlayEffectTapPlayButton();
}
