/*
 * Plays a set of property animations along a normalised time from 0 to 1. After start or setRoot
 * has pointed them at an object, advance turns seconds into normalised time, samples the
 * animations and, on reaching an end, goes through arrive, which records that end in _state, may
 * disable the record and invokes the end's event. wrapMode then decides whether the time left over
 * from the frame is played on.
 */
#include "ui/framework/AnimationInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace OrbitEngine::Tween {

using OrbitEngine::UI::ConfiguredEvent;

namespace {

std::shared_ptr<ConfiguredEvent> copyOf(const std::shared_ptr<ConfiguredEvent>& e) {
  return e ? std::make_shared<ConfiguredEvent>(*e) : nullptr;
}

// On reading, the event is replaced only when its record is present, so absent content leaves the
// pointer as it was; on writing, a null event is left out.
void optionalEvent(engine::FieldIO& io, std::string_view name,
                   std::shared_ptr<ConfiguredEvent>& e) {
  if (io.isReading()) {
    auto read = std::make_shared<ConfiguredEvent>();
    if (io.beginRecord(name)) {
      read->reflect(io);
      io.endRecord();
      e = std::move(read);
    }
  } else if (e && io.beginRecord(name)) {
    e->reflect(io);
    io.endRecord();
  }
}

// Frames longer than this many passes of a looping record drop the rest rather than spin.
constexpr int kMaxPassesPerFrame = 64;

}  // namespace

// root_ and rootSet_ are not copied, so a copy has no root until setRoot or start is called on it.
// The events are cloned, so listeners added to one record are not heard from the other.
AnimationInfo::AnimationInfo(const AnimationInfo& o)
    : _id(o._id),
      _duration(o._duration),
      timeMode(o.timeMode),
      wrapMode(o.wrapMode),
      arrivedAction(o.arrivedAction),
      direction(o.direction),
      _onForwardArrived(copyOf(o._onForwardArrived)),
      _onBackArrived(copyOf(o._onBackArrived)),
      _animations(o._animations),
      _normalizedTime(o._normalizedTime),
      _state(o._state),
      enabled(o.enabled) {}

AnimationInfo& AnimationInfo::operator=(const AnimationInfo& o) {
  if (this == &o) return *this;
  // The move also takes over the copy's unset root, so the assigned record needs setRoot or start
  // again.
  AnimationInfo copy(o);
  *this = std::move(copy);
  return *this;
}

void AnimationInfo::reflect(engine::FieldIO& io) {
  engine::field(io, "_id", _id);
  engine::field(io, "_duration", _duration);
  engine::field(io, "timeMode", timeMode);
  engine::field(io, "wrapMode", wrapMode);
  engine::field(io, "arrivedAction", arrivedAction);
  engine::field(io, "direction", direction);
  optionalEvent(io, "_onForwardArrived", _onForwardArrived);
  optionalEvent(io, "_onBackArrived", _onBackArrived);
  engine::field(io, "_animations", _animations);
  engine::field(io, "_normalizedTime", _normalizedTime);
  engine::field(io, "_state", _state);
  engine::field(io, "enabled", enabled);
  if (io.isReading()) {
    // A duration of 0 is legal: advance then arrives at once and never divides by it.
    if (!std::isfinite(_duration) || _duration < 0.f) _duration = 0.f;
    _normalizedTime = std::isfinite(_normalizedTime) ? std::clamp(_normalizedTime, 0.f, 1.f) : 0.f;
  }
}

ConfiguredEvent& AnimationInfo::onForwardArrived() {
  if (!_onForwardArrived) _onForwardArrived = std::make_shared<ConfiguredEvent>();
  return *_onForwardArrived;
}

ConfiguredEvent& AnimationInfo::onBackArrived() {
  if (!_onBackArrived) _onBackArrived = std::make_shared<ConfiguredEvent>();
  return *_onBackArrived;
}

void AnimationInfo::setRoot(engine::GameObject& root) {
  root_ = root.ref();
  rootSet_ = true;
  for (auto& s : _animations)
    if (s.animation) s.animation->setTarget(root);
}

void AnimationInfo::start(engine::GameObject& root, Direction dir) {
  direction = dir;
  // Clearing the state lets the arrival event fire again even when the time already stands at that
  // end.
  _state = 0;
  enabled = true;
  setRoot(root);
  for (auto& s : _animations)
    if (s.animation) s.animation->reset();
}

void AnimationInfo::sample(float t) {
  for (auto& s : _animations)
    if (s.animation && s.animation->enabled) s.animation->sample(t);
}

void AnimationInfo::arrive(bool forward) {
  const int state = forward ? 1 : -1;
  // A clamped record resting at its end gets here on every advance; this check keeps the event to
  // one per arrival.
  if (_state == state) return;
  // State and enabled are written before the event is invoked, so they do not overwrite what a
  // listener sets by calling start.
  _state = state;
  const int stopBit = forward ? 1 : 2;
  if (int(arrivedAction) & stopBit) enabled = false;
  // Keep the event alive even if a listener replaces it.
  auto event = forward ? _onForwardArrived : _onBackArrived;
  if (event) event->Invoke(root_.get());
}

void AnimationInfo::advance(float d) {
  if (!enabled || !std::isfinite(d)) return;
  const float duration = std::isfinite(_duration) && _duration > 0.f ? _duration : 0.f;
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  for (int pass = 0; d > kTiny && pass < kMaxPassesPerFrame; ++pass) {
    if (direction == Direction::Forward) {
      if (_normalizedTime < 1.f) {
        _state = 0;
      } else if (wrapMode == WrapMode::Loop) {
        // A looping record rests at 1 on arrival and jumps back only on the next pass, so the end
        // value is sampled first.
        _normalizedTime = 0.f;
        _state = 0;
      }
      // Position in seconds. With duration 0.5, time 0.8 and d 0.2 it is 0.6, past the end: the
      // record arrives with 0.1 left, and PingPong plays that back from 1 to 0.8 in the same call.
      const float s = d + _normalizedTime * duration;
      if (s < duration) {
        _normalizedTime = std::clamp(s / duration, 0.f, 1.f);
        sample(_normalizedTime);
        return;
      }
      _normalizedTime = 1.f;
      sample(1.f);
      arrive(true);
      if (wrapMode == WrapMode::PingPong)
        direction = Direction::Back;
      else if (wrapMode == WrapMode::Clamp)
        return;
      d = s - duration;
    } else {
      if (_normalizedTime > 0.f) {
        _state = 0;
      } else if (wrapMode == WrapMode::Loop) {
        _normalizedTime = 1.f;
        _state = 0;
      }
      // With duration 0.5, time 0.2 and d 0.3 this is -0.2, so 0.2 seconds remain after arriving
      // at 0.
      const float s = _normalizedTime * duration - d;
      if (s > 0.f) {
        _normalizedTime = std::clamp(s / duration, 0.f, 1.f);
        sample(_normalizedTime);
        return;
      }
      _normalizedTime = 0.f;
      sample(0.f);
      arrive(false);
      if (wrapMode == WrapMode::PingPong)
        direction = Direction::Forward;
      else if (wrapMode == WrapMode::Clamp)
        return;
      d = -s;
    }
    // The arrival may have disabled the record, through arrivedAction or a listener; the rest of
    // the frame is then dropped.
    if (!enabled) return;
    // A record of no length would never use up the step: it arrives once per frame at most.
    if (duration <= 0.f) return;
  }
}

}  // namespace OrbitEngine::Tween
