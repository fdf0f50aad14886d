#include "engine/tween/scene/TweenPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::tween {

void TweenPlayer::reflect(FieldIO& io) {
  field(io, "duration", duration);
  field(io, "wrapMode", wrapMode);
  field(io, "unscaledTime", unscaledTime);
  field(io, "playOnEnable", playOnEnable);
  field(io, "animations", animations);
}

void TweenPlayer::awake() { bindAll(); }

void TweenPlayer::onEnable() {
  if (playOnEnable) playForward();
}

void TweenPlayer::bindAll() {
  for (auto& s : animations)
    if (s.animation && !s.animation->hasTarget()) s.animation->setTarget(gameObject());
}

void TweenPlayer::writeAll() {
  bindAll();  // animations added by code since awake
  for (auto& s : animations)
    if (s.animation) s.animation->sample(time_);
}

void TweenPlayer::playForward() {
  playing_ = true;
  forward_ = true;
}

void TweenPlayer::playBackward() {
  playing_ = true;
  forward_ = false;
}

void TweenPlayer::setNormalizedTime(float t) {
  time_ = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void TweenPlayer::sample(float t) {
  setNormalizedTime(t);
  writeAll();
}

void TweenPlayer::update() {
  if (!playing_) return;
  const Time& clock = Engine::get().time();
  advance(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

void TweenPlayer::advance(float delta) {
  if (!playing_ || !std::isfinite(delta) || delta < 0.0f) return;
  auto keep = shared_from_this();  // an arrival listener may destroy us
  // A player of no length arrives at once and then holds there, whatever its wrap mode.
  const bool instant = !(duration > 0.0f);
  float step = instant ? 1.0f : delta / duration;
  // A huge step over a short looping player still calls its listeners a bounded number of times.
  for (int guard = 0; guard < 64 && playing_ && !isDestroyed(); ++guard) {
    const float room = forward_ ? 1.0f - time_ : time_;
    if (step < room) {
      time_ += forward_ ? step : -step;
      writeAll();
      return;
    }
    step -= room;
    const bool arrivedForward = forward_;
    time_ = arrivedForward ? 1.0f : 0.0f;
    writeAll();
    if (instant || wrapMode == PlayWrap::Clamp)
      playing_ = false;
    else if (wrapMode == PlayWrap::Loop)
      time_ = arrivedForward ? 0.0f : 1.0f;
    else
      forward_ = !forward_;
    if (arrivedForward)
      onForwardArrived.invoke();
    else
      onBackArrived.invoke();
    if (!(step > 0.0f)) return;
  }
}

}  // namespace engine::tween
