/*
 * Labels a multiplier wall, slides it if it is movable, and passes its multiplier to the boss
 * shell on impact. The receiver's collision calls OnTouchingBossShell, which stops the slide,
 * plays the effect at the contact and calls the shell found through EndgameHandler. Without a
 * director or a shell the multiplier is not passed on.
 */
#include "endgame/EndgameCollectible.h"

#include <spdlog/spdlog.h>

#include "endgame/BossShell.h"
#include "endgame/EndgameHandler.h"
#include "engine/physics_scene/Collision.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/tween/scene/SceneTweens.h"
#include "player/Effects.h"

void EndgameCollectible::reflect(engine::FieldIO& io) {
  engine::field(io, "rewardText", rewardText);
  engine::field(io, "multi", multi);
  engine::field(io, "movable", movable);
  engine::field(io, "startFromLeftSide", startFromLeftSide);
  engine::field(io, "movingRange", movingRange);
  engine::field(io, "movingTimePerHaflCycle", movingTimePerHaflCycle);
  engine::tween::easeField(io, "movementCurve", movementCurve);
  engine::field(io, "bossShellCrushedFX", bossShellCrushedFX);
}

void EndgameCollectible::start() {
  if (auto* t = rewardText.get()) t->setText("x" + std::to_string(multi));
  if (!movable) return;
  // Out and back again, forever, with no pause at either end.
  const float x = transform().localPosition().x;
  // From x = 2 with a range of 1, the wall swings between 2 and 3 when it starts from the left,
  // else between 2 and 1; a full cycle takes twice movingTimePerHaflCycle.
  const float end = startFromLeftSide ? x + movingRange : x - movingRange;
  engine::tween::moveAxisTo(gameObject(), engine::tween::Axis::X, end, movingTimePerHaflCycle,
                            engine::Space::Self)
      .setEase(movementCurve)
      .setLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
}

// The endless slide never finishes by itself, so it is ended with its object.
void EndgameCollectible::onDestroy() { engine::tween::killTweensOf(gameObject()); }

void EndgameCollectible::OnTouchingBossShell(const glm::vec3& p) {
  spdlog::debug("endgame collectible x{} hit at ({}, {}, {})", multi, p.x, p.y, p.z);
  engine::tween::killTweensOf(gameObject());
  if (auto* fx = bossShellCrushedFX.get()) {
    const glm::vec3 at = fx->transform().position();
    // Takes x and y from the contact but keeps the effect's own depth.
    fx->transform().setPosition({p.x, p.y, at.z});
    PlayEffect(bossShellCrushedFX);
  }
  auto* d = EndgameHandler::Instance();
  if (auto* shell = d ? d->bossShell.get() : nullptr) shell->OnTouchingEndgameCollectible(multi);
}

void EndgameColelctibleTriggerer::onCollisionEnter(const engine::Collision& collision) {
  if (auto* wall = endgameCollectible.get())
    wall->OnTouchingBossShell(collision.GetContact(0).point);
  gameObject().setActive(false);
}
