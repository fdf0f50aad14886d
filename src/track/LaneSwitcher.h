#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Ease.h"
#include "track/TapToPlayGate.h"
#include "track/Triggerables.h"

enum class LANE_SWITCHING_TYPE { SLIDING = 0, UP_DOWN = 1 };

template <>
struct engine::EnumNames<LANE_SWITCHING_TYPE> {
  static constexpr std::string_view names[] = {"SLIDING", "UP_DOWN"};
};

// A platform hopping from lane to lane (lane centres at x = lane * 1.5), pausing stallTime
// before each hop: it slides across (slidingLaneToLaneTime per lane crossed) or dives under the
// track and comes up in the next lane (upDownLaneToLaneTime whatever the distance). It turns
// round at the last allowed lane and stops for good when no lane is allowed either way. Falling
// where it is not kills.
class LaneSwitcher : public engine::Component, public ILaneSwitcherTriggerable {
 public:
  static constexpr float kLaneWidth = 1.5f;
  static constexpr float kDiveHeight = -2.f;

  LANE_SWITCHING_TYPE laneSwitchingType = LANE_SWITCHING_TYPE::SLIDING;
  int originLane = 0;
  bool leftLaneEnabled = true, midLaneEnabled = true, rightLaneEnabled = true;
  bool moveLeftAtStarting = false;
  float stallTime = 0.f;
  float slidingLaneToLaneTime = 1.f;
  engine::tween::Ease slidingCurve = engine::tween::Ease::Linear;
  float upDownLaneToLaneTime = 1.f;
  engine::tween::Ease upDownLaneToLaneCurve = engine::tween::Ease::Linear;
  TapToPlayGate gate;

  int CurrentLane() const { return currentLane_; }
  bool MovingLeft() const { return movingLeft_; }
  // Stopped for good: no allowed lane either way.
  bool IsStopped() const { return stopped_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  void StartMoving();
  void OnPlayerFallingDown() override;

 private:
  static constexpr int kNoLane = 99;
  // The lane a try to move left (right) from `lane` goes to, or kNoLane.
  int LeftTarget(int lane) const;
  int RightTarget(int lane) const;
  bool enabledLane(int lane) const;

  int currentLane_ = 0;
  bool movingLeft_ = false;
  bool started_ = false;
  bool stopped_ = false;
};
