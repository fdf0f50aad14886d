/*
 * Turns the start flags into an endless chain of saw moves. BeginLoop first walks the steps on
 * paper as (step, side) pairs until one pair comes round again, which splits the plan into a
 * one-time opening and a repeating cycle. A second pass feeds that plan to motion::Loop, together
 * with calls that keep isLeftCurrently_ in line with the moves.
 */
#include "track/ObstacleSawHorizontal.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

using engine::tween::Axis;
using engine::tween::easeField;

void ObstacleSawHorizontal::reflect(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "dyingType", dyingType);
  engine::field(io, "horizontalMovementRange", horizontalMovementRange);
  engine::field(io, "horizontalMovingTime", horizontalMovingTime);
  engine::field(io, "stallTime", stallTime);
  easeField(io, "horizontalMovingCurve", horizontalMovingCurve);
  engine::field(io, "verticalMovementRange", verticalMovementRange);
  engine::field(io, "upTime", upTime);
  engine::field(io, "loweringTime", loweringTime);
  easeField(io, "loweringCurve", loweringCurve);
  engine::field(io, "downTime", downTime);
  engine::field(io, "risingTime", risingTime);
  easeField(io, "risingCurve", risingCurve);
  engine::field(io, "stayOnTheGround", stayOnTheGround);
  engine::field(io, "startFromUnderground", startFromUnderground);
  engine::field(io, "startFromMiddle", startFromMiddle);
  engine::field(io, "movingRightAtStarting", movingRightAtStarting);
  engine::field(io, "startFromLeftSide", startFromLeftSide);
}

namespace {
enum class SawStep { Right, Left, RightHalf, LeftHalf, LowerDown, RiseUp };
}  // namespace

// The steps follow from the start and from where the saw is (IsLeftCurrently); they repeat from
// the first (step, side) seen twice, so the opening is what comes before that.
void ObstacleSawHorizontal::BeginLoop() {
  // The flags have a priority: underground beats middle, and middle beats side.
  // movingRightAtStarting is read only when starting from the middle.
  SawStep step = startFromUnderground ? SawStep::RiseUp
                 : startFromMiddle
                     ? (movingRightAtStarting ? SawStep::RightHalf : SawStep::LeftHalf)
                 : startFromLeftSide ? SawStep::Right
                                     : SawStep::Left;
  // It stays true even when the first step is Left. That makes (Left, true) a pair the cycle never
  // returns to, so a start on the right plays its first crossing as an opening.
  bool left = true;  // where the saw counts itself at the start
  struct Planned {
    SawStep step;
    bool leftBefore;
  };
  std::vector<Planned> plan;
  size_t cycleFrom = 0;
  // Six steps times two sides give at most twelve pairs, so a repeat must turn up and the search
  // ends. With the default flags the plan is Right, LowerDown, RiseUp, Left, LowerDown, RiseUp,
  // and cycleFrom is 0.
  for (;;) {
    auto seen = std::find_if(plan.begin(), plan.end(), [&](const Planned& p) {
      return p.step == step && p.leftBefore == left;
    });
    if (seen != plan.end()) {
      cycleFrom = size_t(seen - plan.begin());
      break;
    }
    plan.push_back({step, left});
    switch (step) {
      case SawStep::Right:
      case SawStep::RightHalf:
        left = false;
        step = stayOnTheGround ? SawStep::Left : SawStep::LowerDown;
        break;
      case SawStep::Left:
      case SawStep::LeftHalf:
        left = true;
        step = stayOnTheGround ? SawStep::Right : SawStep::LowerDown;
        break;
      case SawStep::LowerDown:
        step = SawStep::RiseUp;
        break;
      case SawStep::RiseUp:
        step = left ? SawStep::Right : SawStep::Left;
        break;
    }
  }

  motion::Loop loop(gameObject());
  for (size_t i = 0; i < plan.size(); ++i) {
    // The moves are relative, so the steps from here on must add up to zero or the saw would drift
    // with each round. A half crossing therefore has to stay in the opening, before this mark.
    if (i == cycleFrom) loop.BeginCycle();
    const float range = horizontalMovementRange, time = horizontalMovingTime;
    switch (plan[i].step) {
      case SawStep::Right:
      case SawStep::RightHalf: {
        // A half crossing halves distance and time alike, keeping the average speed: 8 units in 2
        // s become 4 units in 1 s. The stall is not shortened.
        const float f = plan[i].step == SawStep::Right ? 1.f : 0.5f;
        loop.MoveBy(Axis::X, range * f, stallTime, time * f, horizontalMovingCurve);
        loop.Call([this] { isLeftCurrently_ = false; });
        break;
      }
      case SawStep::Left:
      case SawStep::LeftHalf: {
        const float f = plan[i].step == SawStep::Left ? 1.f : 0.5f;
        loop.MoveBy(Axis::X, -range * f, stallTime, time * f, horizontalMovingCurve);
        loop.Call([this] { isLeftCurrently_ = true; });
        break;
      }
      case SawStep::LowerDown:
        loop.MoveBy(Axis::Y, -verticalMovementRange, upTime, loweringTime, loweringCurve);
        break;
      case SawStep::RiseUp:
        loop.MoveBy(Axis::Y, verticalMovementRange, downTime, risingTime, risingCurve);
        break;
    }
  }
  loop.Play();
}
