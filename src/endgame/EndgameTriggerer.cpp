/*
 * Turns the hero's entry into a trigger volume into a step of the endgame. At start it keeps a
 * reference to the EndgameHandler on its parent object, if there is one. An entry is first
 * filtered by tag and by running mode, then it either makes the player, the cameras and the HUD
 * brake, or raises the event and notifies the handler.
 */
#include "endgame/EndgameTriggerer.h"

#include "camera/CamerasController.h"
#include "core/Utilities.h"
#include "endgame/EndgameHandler.h"
#include "engine/physics_scene/Collider.h"
#include "flow/GameMaster.h"
#include "flow/UIControllerIngame.h"
#include "player/PlayerController.h"

void EndgameTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "isBossAreaTriggerer", isBossAreaTriggerer);
  engine::field(io, "isBrakingTriggerer", isBrakingTriggerer);
  engine::field(io, "_OnEndgameTriggered", _OnEndgameTriggered);
}

void EndgameTriggerer::start() {
  auto* parent = transform().parent();
  if (auto* h = parent ? parent->gameObject().getComponent<EndgameHandler>() : nullptr)
    endgameHandler = h->ref<EndgameHandler>();
}

void EndgameTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return;
  auto* gm = GameMaster::Instance();
  if (!gm || !gm->IsIngameIn(INGAME_MODE::RUNNING)) return;
  if (isBrakingTriggerer) {
    if (auto* pc = PlayerController::Instance()) pc->OnBrakingBeforeBossArea();
    if (auto* cams = CamerasController::Instance()) cams->OnBrakingBeforeBossArea();
    if (auto* ui = UIControllerIngame::Instance()) ui->OnBrakingBeforeEndgame();
    // Braking takes precedence: with both flags set, the boss area branch below is not reached.
    return;
  }
  if (isBossAreaTriggerer) {
    if (_OnEndgameTriggered) _OnEndgameTriggered->Raise();
    if (auto* h = endgameHandler.get()) h->OnEndgameTriggering();
  }
}
