/*
 * Takes the mushroom off the track at the first contact, then hands its duration and speed ratio
 * to the game master and plays the sound.
 */
#include "track/Mushroom.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "flow/GameMaster.h"

void Mushroom::reflect(engine::FieldIO& io) {
  engine::field(io, "chaosFormDuration", chaosFormDuration);
  engine::field(io, "chaosFormMSRatio", chaosFormMSRatio);
  engine::field(io, "bodyScale", bodyScale);
}

void Mushroom::OnBeingCollected(const glm::vec3&) {
  if (!gameObject().activeInHierarchy()) return;  // already taken this step
  // Done before the calls, so a contact arriving during them is already turned away.
  gameObject().setActive(false);
  if (auto* gm = GameMaster::Instance())
    gm->OnPlayerCollectedMushroom(chaosFormDuration, chaosFormMSRatio);
  if (auto* sound = SoundManager::instance()) sound->PlayEffectCollectMushroom();
}
