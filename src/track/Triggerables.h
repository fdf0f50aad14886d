#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// What a track item offers to the triggers on its volumes. A triggerer checks the tag of the
// collider entering its volume and calls one operation on the interface its controller object
// implements; controllers never look at colliders themselves.

class IBouncingBallTriggerable {
 public:
  virtual ~IBouncingBallTriggerable() = default;
  virtual void OnCollidedWithPlayer() = 0;
};

class ICylinderObstacleTriggerable {
 public:
  virtual ~ICylinderObstacleTriggerable() = default;
  virtual void OnCollidedWithPlayer() = 0;
};

class IFlatCylinderTriggerable {
 public:
  virtual ~IFlatCylinderTriggerable() = default;
  virtual void OnCollidedWithPlayer() = 0;
};

class IFenceTriggerable {
 public:
  virtual ~IFenceTriggerable() = default;
  virtual void OnTriggeredAlert() = 0;
};

class IWallTriggerable {
 public:
  virtual ~IWallTriggerable() = default;
  virtual void OnTriggeredAlert() = 0;
};

class IRotatingAxeTriggerable {
 public:
  virtual ~IRotatingAxeTriggerable() = default;
  virtual void OnTriggeredAlert() = 0;
};

class ISawTriggerable {
 public:
  virtual ~ISawTriggerable() = default;
  virtual void OnTriggeredAlert() = 0;
};

class IHammerTriggerable {
 public:
  virtual ~IHammerTriggerable() = default;
  virtual void OnPlayerCollidedWithBody() = 0;
  virtual void OnPlayerCollidedWithHead() = 0;
};

class IMobileBulletTriggerable {
 public:
  virtual ~IMobileBulletTriggerable() = default;
  virtual void OnPlayerDetected() = 0;
  virtual void OnPlayerCollided() = 0;
};

class ISwingLogTriggerable {
 public:
  virtual ~ISwingLogTriggerable() = default;
  virtual void OnPlayerDetected() = 0;
  virtual void OnPlayerCollided() = 0;
};

class IPitTriggerable {
 public:
  virtual ~IPitTriggerable() = default;
  virtual void OnPlayerCollided() = 0;
};

class IJumperTriggerable {
 public:
  virtual ~IJumperTriggerable() = default;
  virtual void OnJumpingTriggering() = 0;
};

class ILaneSwitcherTriggerable {
 public:
  virtual ~ILaneSwitcherTriggerable() = default;
  virtual void OnPlayerFallingDown() = 0;
};

class ISeesawTriggerable {
 public:
  virtual ~ISeesawTriggerable() = default;
  virtual void OnPlayerCollidedWithBase() = 0;
};

class ICollectibleTriggerable {
 public:
  virtual ~ICollectibleTriggerable() = default;
  // Touched by the hero's body or the flying boss shell, at _otherPosition.
  virtual void OnBeingCollected(const glm::vec3& _otherPosition) = 0;
  // Reached by the hero's attraction volume (chaos form only).
  virtual void OnBeingAttracted() = 0;
};

// Something an objects-falling trigger can drop from the sky.
class IBeAbleToFall {
 public:
  virtual ~IBeAbleToFall() = default;
  // Falls from the lifted start back to the resting place, arriving after _fallingTime seconds.
  virtual void StartFallingDown(float _fallingTime) = 0;
  // Remembers the current world position as the resting place and moves _fallingHeight above it.
  virtual void InitPositionIfFallable(float _fallingHeight) = 0;
};

// The live component of `controller` implementing I, or none (a level-building error: the
// contact then has no effect).
template <class I>
I* FindTriggerable(engine::GameObject* controller) {
  if (!controller || controller->isDestroyed()) return nullptr;
  for (const auto& c : controller->components())
    if (auto* i = dynamic_cast<I*>(c.get()); i && !c->isDestroyed()) return i;
  return nullptr;
}
