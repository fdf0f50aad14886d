/*
 * Scales a button up on press and tweens it back on release, working from the scale cached in
 * awake, and plays a feedback action on state transitions.
 */
#include "ui/framework/EzButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/scene/SceneTweens.h"

namespace OrbitEngine::UI {

void EzButton::reflect(engine::FieldIO& io) {
  Button::reflect(io);
  engine::field(io, "onDisable", onDisableAction);
  engine::field(io, "onEnable", onEnableAction);
}

void EzButton::awake() {
  // Both pointer handlers aim from this one cached value, so quick repeated presses don't
  // compound: a resting scale of 2 goes to 2.2 each time.
  cacheScale = transform().localScale();
  Button::awake();
}

void EzButton::onPointerDown(engine::ui::PointerEventData& e) {
  Button::onPointerDown(e);
  if (!isInteractable()) return;
  release_.kill();  // a spring still going back would undo the swell
  transform().setLocalScale(cacheScale * kPressedScale);
}

void EzButton::onPointerUp(engine::ui::PointerEventData& e) {
  Button::onPointerUp(e);
  if (!isInteractable()) return;
  // Two live tweens would drive the same scale.
  release_.kill();
  release_ = engine::tween::scaleTo(gameObject(), cacheScale, kReleaseSeconds)
                 .setEase(engine::tween::Ease::OutElastic);
}

void EzButton::doStateTransition(engine::ui::SelectionState state, bool instant) {
  Button::doStateTransition(state, instant);
  auto& action = state == engine::ui::SelectionState::Disabled ? onDisableAction : onEnableAction;
  if (auto* a = action.get()) a->Play();
}

}  // namespace OrbitEngine::UI
