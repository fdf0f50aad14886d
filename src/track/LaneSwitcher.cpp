#include "track/LaneSwitcher.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/tween/scene/SceneTweens.h"
#include "track/HazardObstacle.h"

void LaneSwitcher::reflect(engine::FieldIO& io) {
  engine::field(io, "laneSwitchingType", laneSwitchingType);
  engine::field(io, "originLane", originLane);
  engine::field(io, "leftLaneEnabled", leftLaneEnabled);
  engine::field(io, "midLaneEnabled", midLaneEnabled);
  engine::field(io, "rightLaneEnabled", rightLaneEnabled);
  engine::field(io, "moveLeftAtStarting", moveLeftAtStarting);
  engine::field(io, "stallTime", stallTime);
  engine::field(io, "slidingLaneToLaneTime", slidingLaneToLaneTime);
  engine::tween::easeField(io, "slidingCurve", slidingCurve);
  engine::field(io, "upDownLaneToLaneTime", upDownLaneToLaneTime);
  engine::tween::easeField(io, "upDownLaneToLaneCurve", upDownLaneToLaneCurve);
  gate.reflect(io);
}

void LaneSwitcher::awake() {
  gate.listen(this, [this] { StartMoving(); });
}

void LaneSwitcher::start() {
  if (gate.StartsAtFirstFrame()) StartMoving();
}

// Only the listener goes; a hop under way is left to run out.
void LaneSwitcher::onDestroy() { gate.unlisten(this); }

void LaneSwitcher::StartMoving() {
  if (started_) return;
  started_ = true;
  currentLane_ = originLane;
  if (moveLeftAtStarting)
    TryToMoveLeft();
  else
    TryToMoveRight();
}

bool LaneSwitcher::enabledLane(int lane) const {
  return lane < 0 ? leftLaneEnabled : lane > 0 ? rightLaneEnabled : midLaneEnabled;
}

// Towards lower lanes; at the left end it turns round.
void LaneSwitcher::TryToMoveLeft() {
  int order[2];
  if (currentLane_ == 1) {
    order[0] = 0, order[1] = -1;
  } else if (currentLane_ == 0) {
    order[0] = -1, order[1] = 1;
  } else {
    order[0] = 0, order[1] = 1;
  }
  for (int lane : order)
    if (enabledLane(lane)) return HopTo(lane);
  stopped_ = true;
}

// Towards higher lanes; at the right end it turns round.
void LaneSwitcher::TryToMoveRight() {
  int order[2];
  if (currentLane_ == -1) {
    order[0] = 0, order[1] = 1;
  } else if (currentLane_ == 0) {
    order[0] = 1, order[1] = -1;
  } else {
    order[0] = 0, order[1] = -1;
  }
  for (int lane : order)
    if (enabledLane(lane)) return HopTo(lane);
  stopped_ = true;
}

void LaneSwitcher::HopTo(int target) {
  movingLeft_ = target < currentLane_;
  // A hop under way outlives the component (it is not killed when destroyed): it only goes on
  // while the switcher is there.
  auto next = [self = ref<LaneSwitcher>(), target] {
    auto* s = self.get();
    if (!s) return;
    s->currentLane_ = target;
    if (s->movingLeft_)
      s->TryToMoveLeft();
    else
      s->TryToMoveRight();
  };
  auto& obj = gameObject();
  const glm::vec3 p = transform().position();
  engine::tween::Tween hop;
  float duration = 0.f;
  switch (laneSwitchingType) {
    case LANE_SWITCHING_TYPE::SLIDING:
      duration = slidingLaneToLaneTime * float(std::abs(target - currentLane_));
      hop = engine::tween::moveAxisTo(obj, engine::tween::Axis::X, float(target) * kLaneWidth,
                                      duration);
      hop.setEase(slidingCurve);
      break;
    case LANE_SWITCHING_TYPE::UP_DOWN: {
      const float midX = (float(currentLane_) + float(target - currentLane_) / 2.f) * kLaneWidth;
      duration = upDownLaneToLaneTime;
      hop = engine::tween::followPath(
          obj, {{midX, kDiveHeight, p.z}, {float(target) * kLaneWidth, p.y, p.z}}, duration);
      hop.setEase(upDownLaneToLaneCurve);
      break;
    }
    default:
      return;  // an unknown way of switching makes no hop
  }
  hop.setDelay(stallTime);
  chain_.Run(hop, stallTime + duration, std::move(next));
}

void LaneSwitcher::OnPlayerFallingDown() { ReportFatalDamage(DYING_TYPE::FALLING_DOWN); }
