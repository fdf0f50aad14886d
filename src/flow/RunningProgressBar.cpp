/*
 * Sets the level number and destination sprite when enabled, then updates the fill each frame from
 * the hero's z position relative to the endgame trigger's.
 */
#include "flow/RunningProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Peers.h"
#include "engine/core/Transform.h"
#include "flow/GameMaster.h"
#include "flow/GameMasterLinks.h"
#include "flow/HomeLevelProgressBar.h"
#include "flow/HomeScript.h"

void RunningProgressBar::reflect(engine::FieldIO& io) {
  engine::field(io, "processImage", processImage);
  engine::field(io, "destinationIcon", destinationIcon);
  engine::field(io, "currentLevel", currentLevel);
  engine::field(io, "endgameTrigger", endgameTrigger);
}

void RunningProgressBar::onEnable() {
  auto* gm = GameMaster::Instance();
  // Level 1 stands in when there is no game master or level variable.
  const int level = gm && gm->currentFakeLevel ? gm->currentFakeLevel->Value() : 1;
  if (auto* t = currentLevel.get()) t->setText(std::to_string(level));
  auto* icon = destinationIcon.get();
  auto* home = Runner::Core::HomeScript::Instance();
  auto* strip = home ? home->homeLevelProgressBar.get() : nullptr;
  if (icon && strip) icon->sprite = strip->DestinationIcon(level);
}

void RunningProgressBar::update() {
  const auto peer = engine::findPeer<IGameMasterPlayer>(*this);
  auto* hero = peer.owner();
  auto* player = peer.get();
  auto* trigger = endgameTrigger.get();
  auto* fill = processImage.get();
  // If the hero is dead or a needed part is absent, the fill keeps its last value.
  if (!hero || !player || player->IsDead() || !trigger || !fill) return;
  const float end = trigger->transform().position().z;
  if (end <= 0.f) return;
  // The run is measured from z 0: at 50 of 200 the fill is 0.25, and beyond the trigger it stays
  // at 1.
  fill->setFillAmount(std::clamp(hero->transform().position().z / end, 0.f, 1.f));
}
