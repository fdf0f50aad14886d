#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// Keeps the main camera behind the hero and looking ahead of it, smoothed, with the camera
// director's current shake added. It serves levels until the director's virtual cameras drive
// the view.
class LevelCameraRig : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  glm::vec3 followOffset{0.f, 6.f, -8.f};
  glm::vec3 lookOffset{0.f, 1.f, 6.f};
  float followSharpness = 6.f;      // 1/s: how quickly the rig closes the gap
  bool followX = false;             // a runner camera stays on the track's centre line
  float lowestFollowHeight = -1.f;  // a hero falling off the track is watched from above

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void lateUpdate() override;

 private:
  glm::vec3 desired() const;
  float shakeTime_ = 0.f;
};
