/*
 * Decides at start whether the key is on offer, moves it each frame once it is attracted, and on
 * contact reports it and switches it off. Nothing here clears the attraction flag, so the flight
 * ends only with the object's updates.
 */
#include "track/Key.h"

#include "audio/SoundManager.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "flow/GameMaster.h"
#include "track/Attraction.h"

void Key::reflect(engine::FieldIO& io) {
  engine::field(io, "floatingSpeed", floatingSpeed);
  engine::field(io, "collectingVfx", collectingVfx);
}

void Key::start() {
  auto* gm = GameMaster::Instance();
  if (!gm) return;
  // A missing flag object counts as false, so the key then stays on offer.
  const bool taken = gm->isKeyCollected && gm->isKeyCollected->Value();
  const bool retrying = gm->isRetrying && gm->isRetrying->Value();
  if (taken || retrying) gameObject().setActive(false);
}

void Key::update() {
  if (isBeingAttracted_)
    FlyTowardsHero(transform(), floatingSpeed, engine::Engine::get().time().deltaTime(),
                   direction_);
}

void Key::OnBeingCollected(const glm::vec3&) {
  if (!gameObject().activeInHierarchy()) return;  // already taken this step
  if (auto* gm = GameMaster::Instance()) gm->OnPlayerCollectedKey();
  if (auto* sound = SoundManager::instance()) sound->PlayEffectCollectKey();
  if (collectingVfx) {
    auto& fx = engine::instantiate(*collectingVfx);
    fx.transform().setPosition(transform().position());
  }
  // This is what makes the check at the top turn away a second contact.
  gameObject().setActive(false);
}
