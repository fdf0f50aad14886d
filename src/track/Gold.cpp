/*
 * Moves a coin by attraction or falling and pays it out when it is collected. Each frame at most
 * one of the two movements runs, and an idle coin returns early; collecting ends by switching the
 * object off.
 */
#include "track/Gold.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/particles/ParticleSystem.h"
#include "flow/GameMaster.h"
#include "flow/UIControllerIngame.h"
#include "fx/ParticlesPooling.h"
#include "track/Attraction.h"

void PlayPooledEffect(const std::shared_ptr<engine::Template>& effect, const glm::vec3& position) {
  auto* pool = ParticlesPooling::Instance();
  if (!pool || !effect) return;
  if (auto* ps = pool->GetParticle(*effect)) {
    ps->gameObject().setActive(true);
    ps->transform().setPosition(position);
    ps->restart();
  }
}

void Gold::reflect(engine::FieldIO& io) {
  engine::field(io, "goldValue", goldValue);
  engine::field(io, "floatingSpeed", floatingSpeed);
  engine::field(io, "collectingVfx", collectingVfx);
}

void Gold::update() {
  // Nothing clears the attraction flag once set, so an attracted coin never goes back to falling.
  if (!isBeingAttracted_ && !falling_.isFallingDown) return;
  const float dt = engine::Engine::get().time().deltaTime();
  if (isBeingAttracted_)
    FlyTowardsHero(transform(), floatingSpeed, dt, direction_);
  else
    falling_.Step(transform(), dt);
}

// Must come before the fall's first step, because Lift records both ends of the path.
void Gold::InitPositionIfFallable(float fallingHeight) {
  falling_.Lift(transform(), fallingHeight);
}

void Gold::OnBeingCollected(const glm::vec3& otherPosition) {
  if (!gameObject().activeInHierarchy()) return;  // already taken this step
  playerPosition_ = otherPosition;
  if (auto* gm = GameMaster::Instance()) gm->OnPlayerCollectedGold(goldValue);
  if (auto* sound = SoundManager::instance()) sound->PlayEffectCollectCoin();
  if (auto* ui = UIControllerIngame::Instance()) ui->OnCollectedGoldInstantly();
  const glm::vec3 self = transform().position();
  // Halfway between the coin and a point 1 above the collector: with the coin at height 1 and the
  // collector at 0, the effect plays at height 1.
  PlayPooledEffect(collectingVfx, (self + otherPosition + glm::vec3(0.f, 1.f, 0.f)) * 0.5f);
  // This is also what makes the guard at the top turn away a second contact.
  gameObject().setActive(false);
}
