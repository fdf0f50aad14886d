/*
 * Treats a pointer press and the Space key alike: both raise the start event, hide the button and
 * play its sound.
 */
#include "flow/OnTapToPlayButton.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

void OnTapToPlayButton::onPointerDown(engine::ui::PointerEventData&) { tap(); }

void OnTapToPlayButton::awake() { input_ = &engine::Engine::get().service<engine::input::Input>(); }

void OnTapToPlayButton::update() {
  if (input_ && input_->keyPressed(engine::input::Key::Space)) tap();
}

void OnTapToPlayButton::tap() {
  if (onTapToPlay) onTapToPlay->Raise();
  // Switched off at once, so update no longer polls Space for a second tap.
  gameObject().setActive(false);
  if (auto* s = SoundManager::instance()) s->PlayEffectTapPlayButton();
}
