/*
 * Applies a gate's bonus when the hero runs through it and brings the gate back after a revive.
 * The triggerer filters colliders by the player's tag and calls OnTouchingPlayer, which empowers
 * the hero, hides the gate's visible parts and tells the groups, which in turn call
 * OnOtherPanelTouchingPlayer on the siblings. The revive event undoes both the hiding and the
 * switched-off trigger.
 */
#include "endgame/EmpoweringPanel.h"

#include "audio/SoundManager.h"
#include "core/Utilities.h"
#include "endgame/EmpoweringPanelsGroups.h"
#include "engine/physics_scene/Collider.h"
#include "player/Effects.h"
#include "player/PlayerController.h"

std::string EmpoweringPanel::Label() const {
  return (empoweringType == EMPOWERING_TYPE::ADD ? "+" : "x") + std::to_string(empoweringValue);
}

void EmpoweringPanel::reflect(engine::FieldIO& io) {
  engine::field(io, "visibleParts", visibleParts);
  engine::field(io, "powerText", powerText);
  engine::field(io, "empoweringFX", empoweringFX);
  engine::field(io, "empoweringPanelTriggerer", empoweringPanelTriggerer);
  engine::field(io, "empoweringType", empoweringType);
  engine::field(io, "empoweringValue", empoweringValue);
  engine::field(io, "onPlayerReviving", onPlayerReviving);
}

void EmpoweringPanel::start() {
  if (auto* t = powerText.get()) t->setText(Label());
}

void EmpoweringPanel::onEnable() {
  if (onPlayerReviving) onPlayerReviving->AddListener(this, &EmpoweringPanel::OnPlayerReviving);
}

void EmpoweringPanel::onDisable() {
  // Must mirror onEnable, so that the event does not keep calling a disabled gate.
  if (onPlayerReviving) onPlayerReviving->RemoveListener(this, &EmpoweringPanel::OnPlayerReviving);
}

void EmpoweringPanel::OnTouchingPlayer() {
  // A missing hero, sound manager or groups object skips its own step; the gate still hides.
  if (auto* pc = PlayerController::Instance())
    pc->OnBeingEmpowered(empoweringType, empoweringValue);
  if (auto* s = SoundManager::instance()) s->PlayEffectTapPlayButton();
  PlayEffect(empoweringFX);
  for (auto& p : visibleParts)
    if (auto* o = p.get()) o->setActive(false);
  if (auto* groups = EmpoweringPanelsGroups::Instance()) groups->OnEmpowering(*this);
}

void EmpoweringPanel::OnOtherPanelTouchingPlayer() {
  if (auto* t = empoweringPanelTriggerer.get()) t->gameObject().setActive(false);
}

void EmpoweringPanel::OnPlayerReviving() {
  // Both are restored whatever happened to this gate: a taken one lost its visible parts, a
  // skipped sibling its trigger.
  if (auto* t = empoweringPanelTriggerer.get()) t->gameObject().setActive(true);
  for (auto& p : visibleParts)
    if (auto* o = p.get()) o->setActive(true);
}

void EmpoweringPanelTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return;
  if (auto* p = empoweringPanel.get()) p->OnTouchingPlayer();
}
