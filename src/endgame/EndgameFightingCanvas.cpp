/*
 * Drives the fight panel: Show and Close switch it, and update fills its bars from the current
 * hero, boss and striker. Values are read by polling during the fight, so nothing has to tell the
 * panel of a hit. The boss container is fetched by a coroutine started from the scene-loaded
 * event, and the boss's bar is left alone until a container is known.
 */
#include "endgame/EndgameFightingCanvas.h"

#include "endgame/BossContainer.h"
#include "endgame/EndgameHandler.h"
#include "endgame/HudPiece.h"
#include "flow/GameMaster.h"
#include "flow/HudManager.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"

void EndgameFightingCanvas::reflect(engine::FieldIO& io) {
  engine::field(io, "onSceneLoaded", onSceneLoaded);
  engine::field(io, "bossContainer", bossContainer);
  engine::field(io, "currentPlayerHP", currentPlayerHP);
  engine::field(io, "currentBossHP", currentBossHP);
  engine::field(io, "currentPow", currentPow);
  engine::field(io, "panel", panel);
  engine::field(io, "iconBoss", iconBoss);
  engine::field(io, "iconTreasure", iconTreasure);
}

void EndgameFightingCanvas::awake() {
  if (auto* hud = Runner::Core::UI::HudManager::Instance())
    OfferToHud(hud->endgameFightingCanvas, *this);
}

void EndgameFightingCanvas::onEnable() {
  if (onSceneLoaded) onSceneLoaded->AddListener(this, &EndgameFightingCanvas::OnSceneLoaded);
}

void EndgameFightingCanvas::onDisable() {
  if (onSceneLoaded) onSceneLoaded->RemoveListener(this, &EndgameFightingCanvas::OnSceneLoaded);
}

void EndgameFightingCanvas::OnSceneLoaded() { startCoroutine(TakeBossContainer()); }

engine::Coroutine EndgameFightingCanvas::TakeBossContainer() {
  co_await engine::WaitForSeconds{2.f};
  // Replaces any container set through reflect; with no director the earlier one is kept.
  if (auto* d = EndgameHandler::Instance()) bossContainer = d->bossContainer;
}

void EndgameFightingCanvas::Show(bool isTreasue) {
  if (auto* o = iconTreasure.get()) o->setActive(isTreasue);
  if (auto* o = iconBoss.get()) o->setActive(!isTreasue);
  if (auto* p = panel.get()) p->setActive(true);
}

void EndgameFightingCanvas::Close() {
  if (auto* p = panel.get()) p->setActive(false);
}

void EndgameFightingCanvas::update() {
  auto* gm = GameMaster::Instance();
  // Outside the fighting mode the bars keep their last fill.
  if (!gm || !gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING)) return;
  auto* pc = PlayerController::Instance();
  // The guard avoids dividing by zero; 30 of 120 health fills the bar to 0.25.
  if (pc && pc->MaxHp() > 0.f)
    if (auto* bar = currentPlayerHP.get()) bar->setFillAmount(pc->CurrentHp() / pc->MaxHp());
  if (auto* boss = bossContainer.get(); boss && boss->MaxHp() > 0.f)
    if (auto* bar = currentBossHP.get()) bar->setFillAmount(boss->CurrentHp() / boss->MaxHp());
  auto* striker = pc ? pc->PlayerStriker() : nullptr;
  // Power counts to 100 for a full gauge, so 40 fills it to 0.4.
  if (auto* gauge = currentPow.get(); gauge && striker)
    gauge->setFillAmount(striker->CurrentPowValue() / 100.f);
}
