#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "track/MovingAxis.h"
#include "track/TapToPlayGate.h"

// Turns an object round one world axis forever, one full turn per timePerRound, each turn
// starting again from exactly the same orientation. It waits for the tap to play when gated
// (listening while enabled).
class SingleAxisLoopRotating : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rotator;  // own object when none is set
  SpinAxis globalAxis = SpinAxis::Y;
  float timePerRound = 1.f;
  bool clockwise = true;
  engine::tween::Ease easeCurve = engine::tween::Ease::Linear;
  TapToPlayGate gate;

  const glm::vec3& OriginRotation() const { return originRotation_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onDestroy() override;

  void StartRotating();

 private:
  void Turn();

  glm::vec3 originRotation_{0.f};
  bool rotating_ = false;
};
