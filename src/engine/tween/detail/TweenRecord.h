#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::tween::detail {

enum class Sink : std::uint8_t { None, Pointer, Setter };

enum Flags : std::uint16_t {
  kStarted = 1 << 0,  // start values captured
  kKilled = 1 << 1,   // stopped without (further) callbacks
  kDone = 1 << 2,     // ran to its end
  kPaused = 1 << 3,
  kIndependent = 1 << 4,  // steps with the unscaled clock
  kHasTarget = 1 << 5,
  kHasOnUpdate = 1 << 6,
  kRelative = 1 << 7,
  kHasCurve = 1 << 8,
  kSpecial = 1 << 9,      // sequences and tickers: never take the plain fast path
  kReached = 1 << 10,     // nested in a sequence: positioned at least once
  kEndReached = 1 << 11,  // currently sitting at its end (onComplete already fired)
  kHasFrom = 1 << 12,     // start value given explicitly
  kEulerShortest = 1 << 13,
  kCompleting = 1 << 14,  // inside complete(): a second complete() is ignored
};

inline constexpr std::uint16_t kGone = kKilled | kDone;
inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

struct Cold;

// One tween or sequence. The fields read every frame come first and stay together; everything
// else lives in the separately allocated Cold block, which never moves.
struct Record {
  // First cache line: everything a plain running tween touches per step.
  std::uint16_t flags = 0;
  Ease ease = Ease::OutQuad;
  Kind kind = Kind::None;
  Sink sink = Sink::None;
  LoopType loopType = LoopType::Restart;
  double position = 0.0;  // time since creation including the delay, on the tween's clock
  float delay = 0.0f;
  float duration = 0.0f;
  float invDuration = 0.0f;
  std::int32_t loops = 1;   // kInfiniteLoops for endless
  void* pointer = nullptr;  // Sink::Pointer
  Value from;
  Value to;
  // Rarely read.
  EaseParams params;
  std::uint32_t slot = kNoSlot;
  std::unique_ptr<Cold> cold;
};

struct SequenceEntry {
  double start = 0.0;
  bool isCallback = false;
  Record child;                    // when !isCallback
  std::function<void()> callback;  // when isCallback
};

struct Cold {
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<bool(float)> tick;

  std::weak_ptr<const void> target;
  const void* targetKey = nullptr;
  TweenId id;
  std::shared_ptr<const AnimationCurve> curve;
  Value explicitFrom;

  // Paths and jumps.
  std::vector<glm::vec3> waypoints;
  PathOptions pathOptions;
  std::unique_ptr<CatmullRomPath> path;
  float jumpHeight = 0.0f;
  int jumps = 1;
  ArcShape arcShape = ArcShape::Parabola;

  // Sequences.
  std::vector<SequenceEntry> entries;
  std::vector<std::uint32_t> order;  // entries by start time, then insertion
  double lastStart = 0.0;            // where join() places the next child
  double sequenceTime = 0.0;         // current local time of the sequence
};

}  // namespace engine::tween::detail
