/*
 * Runs an enemy's fight from first touch to removal. OnTouchedPlayer settles the power at once,
 * and update then only repeats the swings and turns the model while isFightingOnWay_ holds. If no
 * power is left, or the hero is in chaos form, the KickAway coroutine marks the enemy dead, throws
 * it off and deactivates it. The hero's death ends the fight, and his revive makes the enemy
 * touchable again.
 */
#include "track/OnWayEnemyController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/tween/scene/SceneTweens.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"
#include "track/EnemyCanvas.h"
#include "track/Gold.h"
#include "track/OnWayEnemyCollider.h"

void OnWayEnemyController::reflect(engine::FieldIO& io) {
  engine::field(io, "enemyAnimator", enemyAnimator);
  engine::field(io, "enemyCanvas", enemyCanvas);
  engine::field(io, "onWayEnemyCollider", onWayEnemyCollider);
  engine::field(io, "attack", attack);
  engine::field(io, "timePerStrike", timePerStrike);
  engine::field(io, "turningSpeed", turningSpeed);
  engine::field(io, "trailEnemy", trailEnemy);
  engine::field(io, "goldExplodingFX", goldExplodingFX);
  engine::field(io, "onPlayerRevived", onPlayerRevived);
}

float OnWayEnemyController::now() const { return engine::Engine::get().time().time(); }

void OnWayEnemyController::start() {
  if (auto* canvas = enemyCanvas.get()) canvas->UpdatePowerInstantly(attack);
}

void OnWayEnemyController::onEnable() {
  if (onPlayerRevived) onPlayerRevived->AddListener(this, &OnWayEnemyController::OnPlayerRevived);
}

void OnWayEnemyController::onDisable() {
  if (onPlayerRevived)
    onPlayerRevived->RemoveListener(this, &OnWayEnemyController::OnPlayerRevived);
}

// The shrinking tween's completion callback captures this, so no tween may outlive the component.
void OnWayEnemyController::onDestroy() { engine::tween::killTweensOf(gameObject()); }

void OnWayEnemyController::OnPlayerRevived() {
  if (auto* c = onWayEnemyCollider.get()) c->OnPlayerRevived();
}

void OnWayEnemyController::InitPositionIfFallable(float fallingHeight) {
  falling_.Lift(transform(), fallingHeight);
}

void OnWayEnemyController::OnTouchedPlayer(int playerOriginAtk) {
  auto* pc = PlayerController::Instance();
  if (!pc || pc->IsDead()) return;
  // With the body volume off, the same contact cannot start the fight a second time.
  if (auto* c = onWayEnemyCollider.get())
    if (auto* body = c->SelfCollider()) body->setEnabled(false);

  float kickDelay = 0.f;
  if (!pc->IsInChaosForm()) {
    auto* striker = pc->PlayerStriker();
    const float sceneDuration = striker ? striker->OnWayFightingSceneDuration() : 0.f;
    // Power never drops below zero: 10 against 4 leaves 6 and the enemy survives, while 10 against
    // 15 gives 0 and leads to the kick.
    attack = std::max(0, attack - playerOriginAtk);
    if (auto* canvas = enemyCanvas.get()) canvas->UpdatePowerOverTime(attack, sceneDuration);
    const glm::vec3 hero = pc->transform().position(), self = transform().position();
    // The height difference is dropped so that the model turns only about the vertical. The
    // direction is taken once, at the touch, and does not follow the hero afterwards.
    lookRotation_ = {hero.x - self.x, 0.f, hero.z - self.z};
    isFightingOnWay_ = true;
    DoHitPlayer();
    if (attack > 0) return;  // it survives and fights on
    // Waiting out the scene lets the number count down before the enemy flies off; in chaos form
    // the delay stays 0.
    kickDelay = sceneDuration;
  }
  startCoroutine(KickAway(kickDelay));
}

void OnWayEnemyController::DoHitPlayer() {
  if (auto* a = enemyAnimator.get()) a->play(Utilities::ON_WAY_ENEMY_ATTACKING_ANIMATION);
  nextStrikableTime_ = now() + timePerStrike;
}

engine::Coroutine OnWayEnemyController::KickAway(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Set only after the delay, so during the scene IsDead() is still false and update goes on
  // swinging and turning.
  isDead_ = true;
  if (auto* trail = trailEnemy.get()) {
    trail->gameObject().setActive(true);
    trail->play();
  }
  PlayPooledEffect(goldExplodingFX, transform().position());

  auto& random = engine::Engine::get().random();
  const float dx = random.range(-6.f, 6.f);
  const float dz = random.range(30.f, 40.f);
  const float height = random.range(3.f, 8.f);
  // The offset is added in the parent's space and then converted, because jumpTo gets a world
  // position. "Forward" and "sideways" thus follow the parent's axes.
  const glm::vec3 localEnd = transform().localPosition() + glm::vec3(dx, 0.f, dz);
  auto* parent = transform().parent();
  const glm::vec3 worldEnd = parent ? parent->transformPoint(localEnd) : localEnd;
  auto& self = gameObject();
  engine::tween::jumpTo(self, worldEnd, height, 1, 1.f);
  // Shrinking lasts 1 s, just like the jump, so the object is switched off as it lands.
  engine::tween::scaleTo(self, 0.f, 1.f).onComplete([this] { gameObject().setActive(false); });
}

void OnWayEnemyController::update() {
  auto* pc = PlayerController::Instance();
  // Clearing the flag also means a surviving enemy does not resume by itself after a revive; it
  // takes a new touch. A fall in progress pauses here as well.
  if (isDead_ || !pc || pc->IsDead()) {
    isFightingOnWay_ = false;
    return;
  }
  const float dt = engine::Engine::get().time().deltaTime();
  if (falling_.isFallingDown) falling_.Step(transform(), dt);
  if (!isFightingOnWay_) return;
  if (now() >= nextStrikableTime_) DoHitPlayer();
  turnTowardsHero(dt);
}

void OnWayEnemyController::turnTowardsHero(float dt) {
  auto* a = enemyAnimator.get();
  if (!a || glm::dot(lookRotation_, lookRotation_) < 1e-8f) return;
  auto& model = a->transform();
  const glm::quat look =
      glm::angleAxis(std::atan2(lookRotation_.x, lookRotation_.z), glm::vec3(0.f, 1.f, 0.f));
  // The share of the remaining angle covered in this frame: 0.02 s at speed 10 gives 0.2. The
  // clamp keeps a long frame from turning past the target.
  const float f = std::clamp(dt * turningSpeed, 0.f, 1.f);
  model.setRotation(glm::slerp(model.rotation(), look, f));
}
