#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/physics_scene/RaycastHit.h"
#include "engine/physics_scene/Rigidbody.h"

// The hero's locomotion: forward drive at the running speed, its own gravity, ground detection
// by a short downward ray, jumps asked for by the track, and free sideways steering from the
// player's drag, kept within the track's edges. +Z is forward, X sideways, Y up; lanes -1, 0, 1
// lie at x = -1.5, 0, 1.5.
class PlayerMover : public engine::Component {
 public:
  static constexpr float kTrackHalfWidth = 1.5f;

  engine::Ref<engine::GameObject> groundCheck;  // origin of the ground ray (own object if none)
  int CurrentLane = 0;                          // lane last assigned (-1, 0, 1)
  float laneOffset = 1.5f;
  unsigned groundLayer = 1u << 8;  // layers that count as ground
  glm::vec3 originCustomGravity{0.f, -49.05f, 0.f};
  bool affectedByGravity = true;
  float groundCheckDistance = 0.3f;
  float originMovementSpeed = 15.f;
  float originRunningSpeedMultiplier = 1.f;
  float freeStypeRunningSwipeRatio = 0.3f;

  engine::Rigidbody* Rb() const { return rb_.get(); }
  bool IsGrounded() const { return isGrounded_; }
  bool IsJumping() const { return isJumping_; }
  bool IsRunningStalled() const { return isRunningStalled_; }
  bool IsInputLocked() const { return isInputLocked_ || isInputLockedOnStart_; }
  float CurrentMovementSpeed() const { return currentMS_; }
  float CurrentRunningSpeedMultiplier() const { return currentRunningSpeedMultiplier_; }
  const glm::vec3& CurrentGravity() const { return currentGravity_; }
  // When the running timed speed change ends (meaningful while one is active).
  bool HasTimedSpeedChange() const { return waitingForResetMS_; }
  float RunningSpeedBackToNormalTime() const { return runningSpeedBackToNormalTime_; }
  const std::array<engine::RaycastHit, 2>& Hits() const { return hits_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void update() override;
  void fixedUpdate() override;

  void OnTapToPlay();
  // ratio of the normal speed for duration seconds (duration <= 0: until changed again).
  void ChangeMovementSpeed(float _ratio, float _duration, bool _adjustAnimation);
  void ChangeLaneByForced(int _targetLane, float _inputLockDuration);
  void OnTryingToJump(float _v0y, bool _changingGravity, float _customGravity, float _risingTime,
                      float _fallingTime);
  void LockInputTemporarily(float _duration);
  void StallRunningTemporarily(float _duration);
  void StopFallingOnDieing();
  void OnRevived();
  void StartEndgameBattleCry();
  void ChangeStateOnRescuingPrincess();

 private:
  engine::Coroutine StallSequence(float duration);
  void HandleInput();
  void handleTouch(const engine::input::Touch& touch, bool fresh);
  void steerBy(float pixelsX);
  float now() const;

  engine::Ref<engine::Rigidbody> rb_;
  bool isGrounded_ = false;
  bool isJumping_ = false;
  bool isInputLockedOnStart_ = false;
  bool isRunningStalled_ = true;
  bool isInputLocked_ = false;
  bool checkingGrounded_ = true;
  float checkingGroundedUnlockedMoment_ = 0.f;
  bool waitingForResetMS_ = false;
  glm::vec3 currentGravity_{0.f, -49.05f, 0.f};
  std::array<engine::RaycastHit, 2> hits_{};
  float currentMS_ = 15.f;
  float currentRunningSpeedMultiplier_ = 1.f;
  float runningSpeedBackToNormalTime_ = 0.f;

  // Steering.
  engine::input::Touch freeStyleTouch_{};
  bool gotTouch_ = false;       // a touch has been stored
  bool touchDevice_ = false;    // the input has reported touches
  bool gotFirstTouch_ = false;  // following a touch
  glm::vec3 cachedSelfPos_{0.f};
  bool gotMouseDown_ = false;
  glm::vec2 previousMousePos_{0.f};
  float inputUnlockedMoment_ = 0.f;
};
