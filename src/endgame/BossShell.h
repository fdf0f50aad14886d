#pragma once
#include <glm/vec2.hpp>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics_scene/Rigidbody.h"

// The dead boss's shell in the boss-shell finale. It falls into the arena when the boss is gone;
// the hero kicks it and it flies along the track at movementSpeed while the player steers it
// sideways by dragging (within X -3..3), collecting the gold it flies through as the hero would
// (its collider is tagged "Boss Shell"), until it crashes into a multiplier wall: one second
// later the level is won with that wall's multiplier. A shell that misses every wall flies on.
//
// Its second child is the visible model; its own object carries its animation controller and
// its physics body.
class BossShell : public engine::Component, public engine::animation::AnimationEventHandlers {
 public:
  float movementSpeed = 15.f;
  engine::Ref<engine::GameObject> fellDownFX, beingKickedFX, trailFX, windFX;

  bool Flying() const { return flying_; }
  // How far a pixel of drag moves the shell per second: twice the hero's.
  float SwipeRatio() const { return swipeRatio; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;

  // The boss dies: the multiplier walls come up.
  void OnTurtleBossDying();
  // The boss is gone (the shell was just switched on): it falls into the arena.
  void OnTurtleBossDied();
  // The falling clip's event.
  void OnFellDownToGround();
  // The hero's kick.
  void OnBeingKicked();
  // The crash into a wall of multiplier _multi.
  void OnTouchingEndgameCollectible(int _multi);

 private:
  void fetchParts();
  void steer(float pixelsX);
  engine::Coroutine FollowAfterTheKick();
  engine::Coroutine WinAfterTheCrash(int multi);

  engine::Ref<engine::GameObject> modelPart;
  engine::Ref<engine::animation::Animator> shellAnimator;
  engine::Ref<engine::Rigidbody> rb;
  float swipeRatio = 0.6f;
  glm::vec2 lastPointer_{0.f};
  bool dragging_ = false;
  bool flying_ = false;
};

// Keeps pace with the flying shell on the track's centre line (the shell-following camera's
// target): every physics step at (0, shell Y, shell Z).
class BossShellFollower : public engine::Component {
 public:
  void fixedUpdate() override;

 private:
  glm::vec3 bossShellPos{0.f};
};
