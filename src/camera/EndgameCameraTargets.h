#pragma once
#include "engine/core/Transform.h"
#include "flow/EndgameTypes.h"

namespace engine::camera {
class AnimatedCameraRig;
}

// What the camera director needs of the endgame area, which sits above it: the endgame director
// implements this next to its scenario source (flow/GameMasterLinks.h) and registers under both
// as a peer of its scene while enabled; the camera director finds it with engine::findPeer.
// Missing places read as none.
class IEndgameCameraTargets {
 public:
  virtual ~IEndgameCameraTargets() = default;
  virtual engine::Transform* BossContainerTransform() = 0;  // the boss container
  virtual engine::Transform* BossStandPos() = 0;            // where the boss fights
  // The animated rig the kicking-boss-shell camera rides.
  virtual engine::camera::AnimatedCameraRig* KickingBossShellCamera() = 0;
  // The high striker's GetFollowerForCamera() (its flag).
  virtual engine::Transform* HighStrikerFollower() = 0;
  virtual BOSS_TYPE CameraBossType() const = 0;  // the boss container's boss
  // The high striker's OnEnterHighStriker(): its power meter opens.
  virtual void EnterHighStriker() = 0;
};
