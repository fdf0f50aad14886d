/*
 * Front end of the tween system: each factory method creates a Record in the shared TweenWorld,
 * fills in its sink, end value and timing, and returns a handle made of the world, a slot and a
 * generation. Nothing is read or written at that point; the getter runs when update() first
 * carries the tween past its delay. The path, jump and Euler variants build a plain tween first
 * and then look its record up again through the handle to add their extra settings. Kills and
 * queries are predicates passed to the world, which also tests tweens nested in sequences.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/tween/detail/TweenWorld.h"

namespace engine::tween {

using detail::Kind;
using detail::Record;
using detail::Value;

namespace {

// NaN, infinite, zero and negative durations become 0, which passAt() treats as finished as soon
// as the delay is over.
float sanitizeDuration(float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// Keeps invDuration in step with duration, because the fast path in TweenWorld::update()
// multiplies by it instead of dividing. For 0.25 s it holds 4; for a zero duration it holds 0
// rather than infinity.
void setDuration(Record& r, float seconds) {
  r.duration = sanitizeDuration(seconds);
  r.invDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
}

Value vec3Value(const glm::vec3& v) { return detail::ValueTraits<glm::vec3>::pack(v); }

}  // namespace

TweenManager::TweenManager() : world_(std::make_shared<detail::TweenWorld>()) {}

TweenManager::~TweenManager() = default;

void TweenManager::update(float scaledDelta, float unscaledDelta) {
  world_->update(scaledDelta, unscaledDelta);
}

// The end value is stored as given; for a relative tween, startup() later turns it into an
// absolute one. The record reference is used only before returning, since a later compaction may
// move the record; the handle finds it again by slot and generation.
Tween TweenManager::makeTween(Kind kind, std::function<Value()> getter,
                              std::function<void(const Value&)> setter, const Value& end,
                              float duration) {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  Record& r = world_->create(kind, slot, generation);
  r.sink = detail::Sink::Setter;
  r.cold->get = std::move(getter);
  r.cold->set = std::move(setter);
  r.to = end;
  setDuration(r, duration);
  return Tween(world_, slot, generation);
}

Tween TweenManager::makePointerTween(Kind kind, void* value, const Value& end, float duration) {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  Record& r = world_->create(kind, slot, generation);
  // With a null pointer the sink stays None, so readValue() yields zeros and writeValue() does
  // nothing. Delay, duration and callbacks still work, so code waiting for onComplete is not left
  // hanging.
  if (value) {
    r.sink = detail::Sink::Pointer;
    r.pointer = value;
  } else {
    spdlog::error("tween: null value pointer; the tween only keeps time");
  }
  r.to = end;
  setDuration(r, duration);
  return Tween(world_, slot, generation);
}

Tween TweenManager::rotateEuler(std::function<glm::vec3()> getDegrees,
                                std::function<void(const glm::vec3&)> setDegrees,
                                glm::vec3 endDegrees, float duration, RotateMode mode) {
  // The wrappers check for empty functions because calling an empty std::function throws. A
  // missing getter reads as zero angles and a missing setter drops the value.
  Tween t = to([g = std::move(getDegrees)] { return g ? g() : glm::vec3(0.0f); },
               [s = std::move(setDegrees)](const glm::vec3& v) {
                 if (s) s(v);
               },
               endDegrees, duration);
  // Only a flag is set here: the short way round depends on the start angles, which startup()
  // reads later.
  if (mode == RotateMode::Shortest) {
    if (Record* r = world_->find(t.slot_, t.generation_)) r->flags |= detail::kEulerShortest;
  }
  return t;
}

Tween TweenManager::path(std::function<glm::vec3()> getter,
                         std::function<void(const glm::vec3&)> setter,
                         std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
  // The end value is a placeholder; startup() replaces it with the last point of the path, or the
  // first one if the path is closed.
  Tween t = makeTween(
      Kind::Path, [g = std::move(getter)] { return vec3Value(g ? g() : glm::vec3(0.0f)); },
      [s = std::move(setter)](const Value& v) {
        if (s) s(detail::ValueTraits<glm::vec3>::unpack(v));
      },
      Value{}, duration);
  // Only the waypoints are stored. The curve is built in startup(), because its first point is the
  // position the getter returns at that moment.
  if (Record* r = world_->find(t.slot_, t.generation_)) {
    r->cold->waypoints = std::move(waypoints);
    r->cold->pathOptions = options;
  }
  return t;
}

Tween TweenManager::jump(std::function<glm::vec3()> getter,
                         std::function<void(const glm::vec3&)> setter, glm::vec3 end, float height,
                         int jumps, float duration, ArcShape shape) {
  Tween t = makeTween(
      Kind::Jump, [g = std::move(getter)] { return vec3Value(g ? g() : glm::vec3(0.0f)); },
      [s = std::move(setter)](const Value& v) {
        if (s) s(detail::ValueTraits<glm::vec3>::unpack(v));
      },
      vec3Value(end), duration);
  if (Record* r = world_->find(t.slot_, t.generation_)) {
    // A NaN or infinite height would spread into each position written, so it falls back to 0.
    r->cold->jumpHeight = std::isfinite(height) ? height : 0.0f;
    r->cold->jumps = jumps;
    r->cold->arcShape = shape;
  }
  return t;
}

Tween TweenManager::virtualFloat(float from, float to, float duration,
                                 std::function<void(float)> onValue) {
  // There is no getter, so readValue() would start from 0; the from() call below supplies the real
  // start value.
  Tween t = makeTween(
      Kind::Float, nullptr,
      [f = std::move(onValue)](const Value& v) {
        if (f) f(v.f[0]);
      },
      detail::ValueTraits<float>::pack(to), duration);
  t.from(from);
  return t;
}

// A record of Kind::None has zero duration and writes nothing, so it finishes on the first step
// that reaches the delay. With a delay of 0.5 and steps of 0.2, the callback runs on the third
// update, at 0.6.
Tween TweenManager::delayedCall(float delay, std::function<void()> callback) {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  world_->create(Kind::None, slot, generation);
  Tween t(world_, slot, generation);
  t.setDelay(delay).onComplete(std::move(callback));
  return t;
}

Tween TweenManager::ticker(std::function<bool(float delta)> step) {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  Record& r = world_->create(Kind::Ticker, slot, generation);
  // kSpecial keeps the record off the fast path, which would only write a value and not call step.
  // A ticker has no length: it ends when step returns false, or when it is killed or completed.
  r.flags |= detail::kSpecial;
  r.loops = 1;
  r.cold->tick = std::move(step);
  return Tween(world_, slot, generation);
}

Sequence TweenManager::sequence() {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  Record& r = world_->create(Kind::Sequence, slot, generation);
  r.flags |= detail::kSpecial;
  // A sequence's ease bends its whole timeline, so the default ease of ordinary tweens would shift
  // the moments at which children start.
  r.ease = Ease::Linear;
  return Sequence(world_, slot, generation);
}

// The target is compared by address and not dereferenced, so a pointer to a destroyed object is
// acceptable here. Null matches nothing.
int TweenManager::killByTarget(const void* target, bool complete) {
  if (!target) return 0;
  return world_->killMatching(
      [target](const Record& r) {
        return (r.flags & detail::kHasTarget) && r.cold->targetKey == target;
      },
      complete);
}

int TweenManager::killById(const TweenId& id, bool complete) {
  // An empty id would otherwise match the tweens that were left without one.
  if (id.empty()) return 0;
  return world_->killMatching([&id](const Record& r) { return r.cold && r.cold->id == id; },
                              complete);
}

int TweenManager::killAll(bool complete) {
  // Top-level records have a slot and nested ones have kNoSlot, so this matches the top level, and
  // children stop along with their sequence.
  return world_->killMatching([](const Record& r) { return r.slot != detail::kNoSlot; }, complete);
}

bool TweenManager::isTweening(const void* target) const {
  if (!target) return false;
  return world_->anyMatching([target](const Record& r) {
    // The expiry check matters because a new object can get the address of a destroyed one; a
    // leftover tween of the old object must not count for the new one.
    return (r.flags & detail::kHasTarget) && r.cold->targetKey == target &&
           !r.cold->target.expired();
  });
}

std::size_t TweenManager::activeCount() const { return world_->activeCount(); }

void TweenManager::setDefaultEase(Ease ease) { world_->defaultEase = ease; }

Ease TweenManager::defaultEase() const { return world_->defaultEase; }

}  // namespace engine::tween
