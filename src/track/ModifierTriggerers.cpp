/*
 * Passes contacts from trigger volumes on to the track pieces they belong to. The jumper, lane
 * switcher and seesaw volumes drop everything but the hero's body before they look at their
 * target, while the speed zone leaves that choice to its changer. The target is resolved anew at
 * each contact.
 */
#include "track/ModifierTriggerers.h"

#include "engine/core/Reflect.h"
#include "engine/physics_scene/Collider.h"
#include "track/HazardTriggerers.h"
#include "track/Jumper.h"
#include "track/LaneSwitcher.h"
#include "track/MovementSpeedChanger.h"
#include "track/Triggerables.h"

void JumperTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "jumperController", jumperController);
}

void JumperTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!IsHeroBody(other)) return;
  if (auto* jumper = jumperController.get()) jumper->OnJumpingTriggering();
}

void LaneSwitcherTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "laneSwitcherController", laneSwitcherController);
}

void LaneSwitcherTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!IsHeroBody(other)) return;
  // The field refers to a component but the search runs on an object, so this steps from one to
  // the other.
  auto* owner = laneSwitcherController ? &laneSwitcherController->gameObject() : nullptr;
  if (auto* s = FindTriggerable<ILaneSwitcherTriggerable>(owner)) s->OnPlayerFallingDown();
}

void SeesawTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "seesawController", seesawController);
}

void SeesawTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!IsHeroBody(other)) return;
  if (auto* s = FindTriggerable<ISeesawTriggerable>(seesawController.get()))
    s->OnPlayerCollidedWithBase();
}

void MSChangerTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "movementSpeedChanger", movementSpeedChanger);
}

void MSChangerTriggerer::onTriggerEnter(engine::Collider& other) {
  if (auto* c = movementSpeedChanger.get()) c->OnTriggerEnterAlert(other);
}

// Leaving has to be forwarded too, since an area zone gives the base speed back only on exit.
void MSChangerTriggerer::onTriggerExit(engine::Collider& other) {
  if (auto* c = movementSpeedChanger.get()) c->OnTriggerExitAlert(other);
}
