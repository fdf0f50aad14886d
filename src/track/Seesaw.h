#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "track/TapToPlayGate.h"
#include "track/Triggerables.h"

// A plank tilting about its local X between origin - maxRotationInAngle and origin +
// maxRotationInAngle, pausing at each end; touching its base knocks the hero back.
class Seesaw : public engine::Component, public ISeesawTriggerable {
 public:
  engine::Ref<engine::GameObject> mover;  // the plank
  float maxRotationInAngle = 15.f;
  float halfCycleTime = 1.f;
  engine::tween::Ease movementCurve = engine::tween::Ease::InOutSine;
  float upStallingTime = 0.f, downStallingTime = 0.f;
  bool moveDownOnStarting = true;
  TapToPlayGate gate;

  const glm::vec3& OriginRotation() const { return originRotation_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  void StartMoving();
  void OnPlayerCollidedWithBase() override;

 private:
  void Tilt();

  glm::vec3 originRotation_{0.f};
  bool started_ = false;
};
