/*
 * Carries out the shared answer to a fatal contact: tell the hero, swap the meshes for the
 * break-up effects, then hide the object after a delay. The breaking happens even when there is no
 * hero to tell.
 */
#include "track/HazardObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "player/PlayerController.h"

void ReportFatalDamage(DYING_TYPE dyingType) {
  if (auto* pc = PlayerController::Instance()) pc->TakeFatalDamage(dyingType);
}

void HazardObstacle::reflectBreakingParts(engine::FieldIO& io) {
  engine::field(io, "visibleParts", visibleParts);
  engine::field(io, "destructionVfx", destructionVfx);
}

void HazardObstacle::FatalContactResponse(DYING_TYPE dyingType) {
  auto* pc = PlayerController::Instance();
  if (pc && pc->IsInChaosForm())
    pc->OnContactInChaosForm();
  else if (pc)
    pc->TakeFatalDamage(dyingType);
  for (auto& part : visibleParts)
    if (auto* p = part.get()) p->setActive(false);
  for (auto& fx : destructionVfx)
    if (auto* f = fx.get()) f->setActive(true);
  broken_ = true;
  // The effects need the object to stay active for a while, so only the parts go off now.
  startCoroutine(DelayHiding(1.f));
}

engine::Coroutine HazardObstacle::DelayHiding(float time) {
  co_await engine::WaitForSeconds{time};
  // Runs while the object is still active, so a derived hazard can finish its own work first.
  OnHiding();
  gameObject().setActive(false);
}
