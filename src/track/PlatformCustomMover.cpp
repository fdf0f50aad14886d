/*
 * Starts the object's tween player either in start or on the tap-to-play event, depending on
 * stallBeforeIngame. Freezing works by disabling the player rather than stopping it, and
 * OnPlayerRevived enables it again.
 */
#include "track/PlatformCustomMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/tween/scene/SceneTweens.h"
#include "player/PlayerController.h"

void PlatformCustomMover::reflect(engine::FieldIO& io) {
  engine::field(io, "stallBeforeIngame", stallBeforeIngame);
  engine::field(io, "onTapToPlayEvent", onTapToPlayEvent);
  engine::field(io, "onPlayerRevived", onPlayerRevived);
}

void PlatformCustomMover::onEnable() {
  if (stallBeforeIngame && onTapToPlayEvent)
    onTapToPlayEvent->AddListener(this, &PlatformCustomMover::StartMovement);
  if (onPlayerRevived) onPlayerRevived->AddListener(this, &PlatformCustomMover::OnPlayerRevived);
}

// stallBeforeIngame is not checked here, so changing it while the component is enabled cannot
// leave a listener behind.
void PlatformCustomMover::onDisable() {
  if (onTapToPlayEvent) onTapToPlayEvent->RemoveListener(this, &PlatformCustomMover::StartMovement);
  if (onPlayerRevived) onPlayerRevived->RemoveListener(this, &PlatformCustomMover::OnPlayerRevived);
}

// The reference must be filled before StartMovement, which does nothing without a player.
void PlatformCustomMover::start() {
  if (auto* tp = getComponent<engine::tween::TweenPlayer>())
    tweenPlayer_ = tp->ref<engine::tween::TweenPlayer>();
  if (!stallBeforeIngame) StartMovement();
}

void PlatformCustomMover::StartMovement() {
  if (auto* tp = tweenPlayer_.get()) tp->play();
}

void PlatformCustomMover::update() {
  auto* pc = PlayerController::Instance();
  auto* tp = tweenPlayer_.get();
  // Death is polled each frame; the enabled() test limits the switch-off to the first frame that
  // sees it.
  if (pc && pc->IsDead() && tp && tp->enabled()) tp->setEnabled(false);
}

void PlatformCustomMover::OnPlayerRevived() {
  if (auto* tp = tweenPlayer_.get()) tp->setEnabled(true);
}

void PlatformCustomMover::onDestroy() { engine::tween::killTweensOf(gameObject()); }
