/*
 * Takes the steering hint off the screen by shrinking it to nothing and then deactivating its
 * object. Two events, heard while the component is enabled, and a per-frame look at the hero all
 * lead to Hide, and only its first call has an effect.
 */
#include "player/HoldAndDrag.h"

#include <cmath>

#include "engine/tween/scene/TweenSystem.h"
#include "player/PlayerController.h"

void HoldAndDrag::reflect(engine::FieldIO& io) {
  engine::field(io, "onEndgameTriggered", onEndgameTriggered);
  engine::field(io, "onChangingLane", onChangingLane);
}

void HoldAndDrag::onEnable() {
  if (onEndgameTriggered) onEndgameTriggered->AddListener(this, &HoldAndDrag::OnEndgameTriggered);
  if (onChangingLane) onChangingLane->AddListener(this, &HoldAndDrag::OnChangingLane);
}

void HoldAndDrag::onDisable() {
  if (onEndgameTriggered)
    onEndgameTriggered->RemoveListener(this, &HoldAndDrag::OnEndgameTriggered);
  if (onChangingLane) onChangingLane->RemoveListener(this, &HoldAndDrag::OnChangingLane);
}

void HoldAndDrag::update() {
  auto* pc = PlayerController::Instance();
  if (!pc) return;
  // Contact jitter moves a resting body by a few hundredths of a millimetre: a millimetre off
  // the centre line is a steer.
  if (pc->IsDead() || std::abs(pc->transform().position().x) > 1e-3f) Hide();
}

void HoldAndDrag::Hide() {
  // Nothing sets hiding_ back, so update can call this on every frame without restarting the
  // half-second tween.
  if (hiding_) return;
  hiding_ = true;
  // The tween callbacks hold refs to the object and its transform and test them, so they don't
  // touch this component.
  auto obj = gameObject().ref();
  auto tr = gameObject().transformRef();
  shrink_ = engine::tween::tweens()
                .to([tr] { return tr ? tr->localScale() : glm::vec3(0.f); },
                    [tr](glm::vec3 s) {
                      if (tr) tr->setLocalScale(s);
                    },
                    glm::vec3(0.f), 0.5f)
                .setTarget(weak_from_this())
                .onComplete([obj] {
                  if (auto* o = obj.get()) o->setActive(false);
                });
}
