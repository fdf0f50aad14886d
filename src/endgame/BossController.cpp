/*
 * Reads the boss's content fields and keeps the treasure effect as a Ref, so a null argument
 * clears it instead of being dereferenced.
 */
#include "endgame/BossController.h"

#include "endgame/TreasureBossVfx.h"

void BossController::reflect(engine::FieldIO& io) {
  engine::field(io, "bossType", bossType);
  engine::field(io, "beingHitFx", beingHitFx);
  engine::field(io, "selfAnimator", selfAnimator);
  engine::field(io, "bossShellMesh", bossShellMesh);
}

void BossController::SetTreasureBossVfx(::TreasureBossVfx* v) {
  treasureBossVfx_ = v ? v->ref<::TreasureBossVfx>() : engine::Ref<::TreasureBossVfx>();
}
