#include "track/LaneSwitcher.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/tween/scene/SceneTweens.h"
#include "track/HazardObstacle.h"
#include "track/MotionSteps.h"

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
  movingLeft_ = moveLeftAtStarting;
  if (laneSwitchingType != LANE_SWITCHING_TYPE::SLIDING &&
      laneSwitchingType != LANE_SWITCHING_TYPE::UP_DOWN)
    return;  // an unknown way of switching makes no hop

  // The hops follow from the lane and the direction; they repeat from the first (lane,
  // direction) seen twice. A platform with nowhere to go stops for good.
  struct Hop {
    int from, to;
  };
  std::vector<Hop> hops;
  std::vector<std::pair<int, bool>> seen;
  int lane = originLane;
  bool towardsLeft = moveLeftAtStarting;
  size_t cycleFrom = 0;
  bool stops = false;
  for (;;) {
    auto again = std::find(seen.begin(), seen.end(), std::make_pair(lane, towardsLeft));
    if (again != seen.end()) {
      cycleFrom = size_t(again - seen.begin());
      break;
    }
    seen.emplace_back(lane, towardsLeft);
    const int target = towardsLeft ? LeftTarget(lane) : RightTarget(lane);
    if (target == kNoLane) {
      stops = true;
      break;
    }
    hops.push_back({lane, target});
    towardsLeft = target < lane;
    lane = target;
  }
  if (hops.empty()) {
    stopped_ = true;
    return;
  }

  auto& obj = gameObject();
  const glm::vec3 p = transform().position();
  motion::Loop loop(obj);
  for (size_t i = 0; i < hops.size(); ++i) {
    if (!stops && i == cycleFrom) loop.BeginCycle();
    const Hop h = hops[i];
    engine::tween::Tween hop;
    if (laneSwitchingType == LANE_SWITCHING_TYPE::SLIDING) {
      hop = engine::tween::moveAxisTo(obj, engine::tween::Axis::X, float(h.to) * kLaneWidth,
                                      slidingLaneToLaneTime * float(std::abs(h.to - h.from)));
      hop.setEase(slidingCurve);
    } else {
      const float midX = (float(h.from) + float(h.to - h.from) / 2.f) * kLaneWidth;
      hop = engine::tween::followPath(
          obj, {{midX, kDiveHeight, p.z}, {float(h.to) * kLaneWidth, p.y, p.z}},
          upDownLaneToLaneTime);
      hop.setEase(upDownLaneToLaneCurve);
    }
    loop.Add(hop, stallTime);
    // The platform may lose its switcher while it moves: the lane is only kept while it is there.
    loop.Call([self = ref<LaneSwitcher>(), h] {
      if (auto* s = self.get()) {
        s->currentLane_ = h.to;
        s->movingLeft_ = h.to < h.from;
      }
    });
  }
  if (stops)
    loop.Call([self = ref<LaneSwitcher>()] {
      if (auto* s = self.get()) s->stopped_ = true;
    });
  loop.Play();
}

bool LaneSwitcher::enabledLane(int lane) const {
  return lane < 0 ? leftLaneEnabled : lane > 0 ? rightLaneEnabled : midLaneEnabled;
}

// Towards lower lanes from `lane`; at the left end it turns round.
int LaneSwitcher::LeftTarget(int lane) const {
  static constexpr int order[3][2] = {{0, 1}, {-1, 1}, {0, -1}};  // from -1, 0, 1
  for (int t : order[lane + 1])
    if (enabledLane(t)) return t;
  return kNoLane;
}

// Towards higher lanes from `lane`; at the right end it turns round.
int LaneSwitcher::RightTarget(int lane) const {
  static constexpr int order[3][2] = {{0, 1}, {1, -1}, {0, -1}};  // from -1, 0, 1
  for (int t : order[lane + 1])
    if (enabledLane(t)) return t;
  return kNoLane;
}

void LaneSwitcher::OnPlayerFallingDown() { ReportFatalDamage(DYING_TYPE::FALLING_DOWN); }
