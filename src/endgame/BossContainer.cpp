#include "endgame/BossContainer.h"

#include <algorithm>

#include "core/Utilities.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"

void BossContainer::reflect(engine::FieldIO& io) {
  engine::field(io, "BossController", BossController);
  engine::field(io, "Attack", Attack);
  engine::field(io, "MaxHits", maxHits);
  engine::field(io, "hittedPlayerFeedback", hittedPlayerFeedback);
}

BOSS_TYPE BossContainer::BossType() const {
  auto* b = BossController.get();
  return b ? b->bossType : BOSS_TYPE::USUAL_BOSS;
}

void BossContainer::OnEndgameTriggering() {
  auto* pc = PlayerController::Instance();
  auto* striker = pc ? pc->PlayerStriker() : nullptr;
  maxHp_ = currentHp_ = float(striker ? striker->endgameMaxHits : 3);
}

void BossContainer::OnBeingHitByPlayer(float ratio, USUAL_BOSS_VULNERABLE_PART) {
  currentHp_ = std::clamp(currentHp_ + maxHp_ * ratio, 0.f, maxHp_);
}

void BossContainer::OnPlayerStartingPerformingAPerfectStrike() {
  auto* b = BossController.get();
  if (auto* a = b ? b->selfAnimator.get() : nullptr)
    a->crossFade(Utilities::BOSS_IDLE_ANIMATION, 0.15f);
}

void BossContainer::PlayHittedPlayerFeedback() {
  if (auto* f = hittedPlayerFeedback.get()) f->playFeedbacks();
}
