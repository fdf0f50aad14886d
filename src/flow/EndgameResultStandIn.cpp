/*
 * Polls the level's state machine until the fight begins, then runs one coroutine that reports the
 * win and, after the finale, the payout.
 */
#include "flow/EndgameResultStandIn.h"

#include "flow/GameMaster.h"

void EndgameResultStandIn::reflect(engine::FieldIO& io) {
  engine::field(io, "fightSeconds", fightSeconds);
  engine::field(io, "finaleSeconds", finaleSeconds);
  engine::field(io, "goldMultiplier", goldMultiplier);
}

void EndgameResultStandIn::update() {
  if (started_) return;
  auto* gm = GameMaster::Instance();
  if (!gm || !gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) return;
  started_ = true;
  startCoroutine(WinTheFight());
}

engine::Coroutine EndgameResultStandIn::WinTheFight() {
  engine::WaitForSeconds fight{fightSeconds};
  co_await fight;
  // Looked up afresh after the wait: if the level was left or the fight ended meanwhile, no win is
  // reported.
  auto* gm = GameMaster::Instance();
  if (!gm || !gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) co_return;
  gm->OnEndgameWinning();
  engine::WaitForSeconds finale{finaleSeconds};
  co_await finale;
  if (auto* master = GameMaster::Instance()) master->OnEndGameWinningCallBack(goldMultiplier);
}
