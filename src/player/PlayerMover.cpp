/*
 * Moves the hero by setting its rigidbody's velocity in the fixed step and, for steering, its
 * transform's position in the frame step. The frame step ends timed speed changes and input locks
 * that have run out, then turns a touch or mouse drag into a sideways move. The fixed step adds
 * gravity, looks for ground, and last sets the forward speed. Calls from outside, such as a stall,
 * a lock or a jump, mostly leave flags and end times behind that these two steps read later.
 */
#include "player/PlayerMover.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics_scene/Physics.h"
#include "flow/GameMaster.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"
#include "player/PlayerVFX.h"

namespace {
PlayerAnimator* heroAnimator() {
  auto* pc = PlayerController::Instance();
  return pc ? pc->PlayerAnimator() : nullptr;
}
PlayerVFX* heroVFX() {
  auto* pc = PlayerController::Instance();
  return pc ? pc->playerVFX.get() : nullptr;
}
SoundManager* sound() { return SoundManager::instance(); }
}  // namespace

void PlayerMover::reflect(engine::FieldIO& io) {
  engine::field(io, "groundCheck", groundCheck);
  engine::field(io, "CurrentLane", CurrentLane);
  engine::field(io, "laneOffset", laneOffset);
  // The mask travels through an int copy and back, so the same lines serve reading and writing;
  // when nothing is read, the old bits return unchanged.
  int mask = int(groundLayer);
  engine::field(io, "groundLayer", mask);
  groundLayer = unsigned(mask);
  engine::field(io, "originCustomGravity", originCustomGravity);
  engine::field(io, "affectedByGravity", affectedByGravity);
  engine::field(io, "groundCheckDistance", groundCheckDistance);
  engine::field(io, "originMovementSpeed", originMovementSpeed);
  engine::field(io, "originRunningSpeedMultiplier", originRunningSpeedMultiplier);
  engine::field(io, "freeStypeRunningSwipeRatio", freeStypeRunningSwipeRatio);
}

void PlayerMover::awake() {
  if (auto* rb = getComponent<engine::Rigidbody>()) {
    rb_ = rb->ref<engine::Rigidbody>();
    rb->useGravity = false;  // the mover applies its own gravity
  }
  isInputLockedOnStart_ = false;
  // The working values start from the origin values, which stay untouched as the baseline for
  // later resets.
  currentGravity_ = originCustomGravity;
  currentMS_ = originMovementSpeed;
  currentRunningSpeedMultiplier_ = originRunningSpeedMultiplier;
}

float PlayerMover::now() const { return engine::Engine::get().time().time(); }

void PlayerMover::update() {
  const float t = now();
  auto* gm = GameMaster::Instance();
  if (!gm || gm->CurrentGameState() != GAME_STATE::INGAME) return;

  // Tested before the running mode is, so a timed change also runs out in the other in-game modes.
  if (waitingForResetMS_ && t >= runningSpeedBackToNormalTime_) {
    waitingForResetMS_ = false;
    currentMS_ = originMovementSpeed;
    currentRunningSpeedMultiplier_ = originRunningSpeedMultiplier;
    if (auto* a = heroAnimator()) a->SetRunningAnimationMultiplier(originRunningSpeedMultiplier);
  }
  if (gm->CurrentIngameMode() != INGAME_MODE::RUNNING) return;
  if (isInputLocked_ && t >= inputUnlockedMoment_) isInputLocked_ = false;

  auto* pc = PlayerController::Instance();
  const bool dead = pc && pc->IsDead();
  const bool fighting = pc && pc->PlayerStriker() && pc->PlayerStriker()->IsFightingOnWay();
  if (!dead && !fighting) HandleInput();
}

void PlayerMover::HandleInput() {
  if (isInputLocked_ || isInputLockedOnStart_) return;
  const auto* input = &engine::Engine::get().service<engine::input::Input>();
  // steerBy adds the drag to this position, so it has to be taken before any steering in this
  // call.
  cachedSelfPos_ = transform().position();

  // Nothing clears this flag: after the first reported touch the mouse path below is closed for
  // good.
  if (input->touchCount() > 0) touchDevice_ = true;
  if (touchDevice_) {
    if (input->touchCount() > 0) {
      freeStyleTouch_ = input->touches().front();
      gotTouch_ = true;
      handleTouch(freeStyleTouch_, true);
    } else if (gotTouch_) {
      // No finger this frame: the stored touch is looked at again. It may still be the last
      // movement seen before a steering lock, so it steers no further.
      handleTouch(freeStyleTouch_, false);
    }
    return;
  }

  using engine::input::MouseButton;
  // The press only stores a starting point. Steering begins on a later held frame, by the distance
  // from the last stored position.
  if (input->mousePressed(MouseButton::Left)) {
    gotMouseDown_ = true;
    previousMousePos_ = input->mousePosition();
  } else if (input->mouseReleased(MouseButton::Left)) {
    gotMouseDown_ = false;
  } else if (input->mouseHeld(MouseButton::Left) && gotMouseDown_) {
    const glm::vec2 p = input->mousePosition();
    const float dx = p.x - previousMousePos_.x;
    previousMousePos_ = p;
    steerBy(dx);
  }
}

// Movement steers only after a Began phase was seen here. OnRevived clears that state, so a drag
// from before a revival needs a new Began. A touch looked at again can change the state but can't
// move the hero.
void PlayerMover::handleTouch(const engine::input::Touch& touch, bool fresh) {
  using engine::input::TouchPhase;
  switch (touch.phase) {
    case TouchPhase::Began:
      gotFirstTouch_ = true;
      break;
    case TouchPhase::Ended:
      gotFirstTouch_ = false;
      break;
    case TouchPhase::Moved:
      if (gotFirstTouch_ && fresh) steerBy(touch.deltaPosition.x);
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      break;
  }
}

void PlayerMover::steerBy(float pixelsX) {
  const float dt = engine::Engine::get().time().deltaTime();
  // With the default ratio 0.3, a drag of 100 pixels in a 0.02 s frame moves 100 * 0.3 * 0.02 =
  // 0.6 units. From x = 1.2 that would be 1.8, so the clamp stops the hero at 1.5.
  const float x = std::clamp(cachedSelfPos_.x + pixelsX * freeStypeRunningSwipeRatio * dt,
                             -kTrackHalfWidth, kTrackHalfWidth);
  const glm::vec3 p = transform().position();
  transform().setPosition({x, p.y, p.z});
}

void PlayerMover::fixedUpdate() {
  auto* rb = rb_.get();
  const float dt = engine::Engine::get().time().fixedDeltaTime();
  // With the default -49.05 and a step of 0.02 s, the vertical speed changes by -0.981 per step.
  if (rb && affectedByGravity) rb->setVelocity(rb->velocity() + currentGravity_ * dt);

  // A jump switches the ground check off for 0.15 s. Otherwise the ray, still reaching the ground
  // just after take-off, would end the jump at once.
  if (now() >= checkingGroundedUnlockedMoment_) checkingGrounded_ = true;
  if (checkingGrounded_) {
    engine::Transform* origin = groundCheck ? &groundCheck->transform() : &transform();
    const int n = engine::Physics::RaycastNonAlloc(origin->position(), {0.f, -1.f, 0.f}, hits_,
                                                   groundCheckDistance, groundLayer);
    isGrounded_ = n > 0;
    if (isGrounded_) {
      // A jump's custom gravity lasts until ground is found, and is replaced here.
      currentGravity_ = originCustomGravity;
      // Clearing the flag makes the landing effects play once per jump, not on each grounded step.
      if (isJumping_) {
        isJumping_ = false;
        if (auto* a = heroAnimator()) a->SetIsGrounded(true);
        if (auto* vfx = heroVFX()) {
          vfx->OnLanding();
          vfx->DelayDisableJumpingTrail();
        }
        if (auto* s = sound()) s->PlayEffectLanding();
      }
    }
  }

  auto* gm = GameMaster::Instance();
  if (rb && gm && gm->IsIngameIn(INGAME_MODE::RUNNING)) {
    auto* pc = PlayerController::Instance();
    glm::vec3 v = rb->velocity();
    // Forward speed is written anew each step, so death or a stall stops the run by the next one.
    // The vertical part is kept, so gravity and jumps carry on.
    v.z = ((pc && pc->IsDead()) || isRunningStalled_) ? 0.f : currentMS_;
    // Sideways the hero goes only where steering puts it: contact jitter must not drift it.
    v.x = 0.f;
    rb->setVelocity(v);
  }
}

// The hero begins stalled, and the end of a stall sequence is what clears that flag. So a sequence
// is started even without an animator, with zero length; otherwise the hero would never run.
void PlayerMover::OnTapToPlay() {
  if (auto* a = heroAnimator()) {
    a->PlayAnimation(Utilities::PLAYER_IDLE_TO_RUN_ANIMATION, 0.15f);
    StallRunningTemporarily(a->idleToRunAnimDuration);
  } else {
    StallRunningTemporarily(0.f);
  }
  HandleInput();
}

void PlayerMover::StallRunningTemporarily(float duration) {
  startCoroutine(StallSequence(duration));
}

engine::Coroutine PlayerMover::StallSequence(float duration) {
  isRunningStalled_ = true;
  co_await engine::WaitForSeconds{duration};
  isRunningStalled_ = false;
}

// Timed changes share one end time. If one ends at 10 and another asks for 1 s at time 8, the end
// stays at 10 but the new ratio applies at once. Ratios don't build on each other: at the default
// speed 15, 0.5 and then 2 gives 30. A duration of zero or less cancels the pending reset.
void PlayerMover::ChangeMovementSpeed(float ratio, float duration, bool adjustAnimation) {
  const float t = now();
  if (duration > 0.f) {
    // A shorter change never cuts a running one short.
    if (!waitingForResetMS_ || t + duration > runningSpeedBackToNormalTime_)
      runningSpeedBackToNormalTime_ = t + duration;
    waitingForResetMS_ = true;
  } else {
    waitingForResetMS_ = false;
  }
  currentMS_ = originMovementSpeed * ratio;
  if (adjustAnimation) {
    currentRunningSpeedMultiplier_ = originRunningSpeedMultiplier * ratio;
    if (auto* a = heroAnimator()) a->SetRunningAnimationMultiplier(currentRunningSpeedMultiplier_);
  }
}

void PlayerMover::ChangeLaneByForced(int targetLane, float inputLockDuration) {
  // The lock comes before the range test, so it holds even when the lane change is refused.
  LockInputTemporarily(inputLockDuration);
  if (CurrentLane >= -1 && CurrentLane <= 1 && targetLane >= -1 && targetLane <= 1) {
    CurrentLane = targetLane;
    if (auto* s = sound()) s->PlayEffectChangeLane();
  }
}

void PlayerMover::OnTryingToJump(float v0y, bool changingGravity, float customGravity,
                                 float risingTime, float fallingTime) {
  isGrounded_ = false;
  isJumping_ = true;
  checkingGrounded_ = false;
  checkingGroundedUnlockedMoment_ = now() + 0.15f;
  if (auto* a = heroAnimator()) a->SetIsGrounded(false);
  if (auto* cams = CamerasController::Instance()) cams->OnStartJumping(risingTime, fallingTime);
  if (auto* a = heroAnimator()) a->SetAnimatorTrigger(Utilities::PLAYER_JUMPING_TRIGGER_ANIMATION);
  if (auto* vfx = heroVFX()) vfx->OnJumping(true);
  if (changingGravity) currentGravity_ = {0.f, customGravity, 0.f};
  if (auto* rb = rb_.get()) {
    // The jump speed replaces the vertical speed, so an earlier fall takes nothing from it. A v0y
    // of 10 under the default gravity reaches its top after about 10 / 49.05 = 0.2 s, some 1 unit
    // up.
    glm::vec3 v = rb->velocity();
    v.y = v0y;
    rb->setVelocity(v);
  }
  if (auto* s = sound()) s->PlayEffectJump();
}

// The latest call sets the end, even if it is earlier than the one before.
void PlayerMover::LockInputTemporarily(float duration) {
  isInputLocked_ = true;
  inputUnlockedMoment_ = now() + duration;
}

void PlayerMover::StopFallingOnDieing() {
  // Clearing the velocity alone wouldn't do: the fixed step would go on adding gravity to it.
  // OnRevived turns both settings back.
  affectedByGravity = false;
  if (auto* rb = rb_.get()) {
    rb->setVelocity({0.f, 0.f, 0.f});
    rb->isKinematic = true;
  }
}

void PlayerMover::OnRevived() {
  gotFirstTouch_ = false;
  gotMouseDown_ = false;
  affectedByGravity = true;
  if (auto* rb = rb_.get()) rb->isKinematic = false;
}

void PlayerMover::StartEndgameBattleCry() {
  if (auto* rb = rb_.get()) {
    glm::vec3 v = rb->velocity();
    // The fixed step writes the forward speed again while the mode is RUNNING, so this stop lasts
    // only outside that mode.
    v.z = 0.f;
    rb->setVelocity(v);
  }
}

void PlayerMover::ChangeStateOnRescuingPrincess() {
  if (auto* rb = rb_.get()) rb->isKinematic = true;
}
