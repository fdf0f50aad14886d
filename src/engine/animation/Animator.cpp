/*
 * Runs a controller as a state machine on one object and turns its clips into poses and events.
 * ready() notices a changed controller and has reset() rebuild parameter values, curve bindings
 * and playback; calls that look up names go through it. evaluate() advances the clip times, sends
 * the events passed, tries transitions and then writes a pose blended from the current state and
 * whatever is fading out. Handlers may call back in while events go out, so stateSerial_ and the
 * held controller tell evaluate() what has changed meanwhile.
 */
#include "engine/animation/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::animation {
namespace {
// The name getters return references, so the empty answer needs a string that outlives the call.
const std::string kNoName;
}

void Animator::reflect(FieldIO& io) {
  field(io, "controller", controller);
  field(io, "speed", speed);
  field(io, "unscaledTime", unscaledTime);
}

void Animator::awake() { ready(); }

void Animator::update() {
  const Time& t = Engine::get().time();
  evaluate(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

// The controller field is public and may be assigned at any time, so a change is caught here by
// comparing pointers. Const getters get here through a const_cast, so even a read can cause the
// reset. False means there is nothing to play.
bool Animator::ready() {
  if (controller != active_) reset();
  return active_ && !active_->states().empty();
}

void Animator::reset() {
  active_ = controller;
  params_.clear();
  current_ = {};
  previous_ = {};
  fading_ = false;
  fadeFromSnapshot_ = false;
  rig_.clear();
  curveBones_.clear();
  // Tells an evaluate() in progress that a handler restarted playback, even when it set the same
  // controller again.
  ++stateSerial_;
  if (!active_) return;
  if (!active_->prepared()) active_->prepare();
  for (auto& p : active_->parameters())
    params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (auto& s : active_->states()) {
    if (!s.clip->prepared()) s.clip->prepare();
    curveBones_.push_back(detail::bindCurves(rig_, *s.clip));
  }
  if (!active_->states().empty()) current_ = {active_->defaultState(), 0.0};
}

// Passing the controller already in use restarts it, whereas assigning the same pointer to the
// field changes nothing.
void Animator::setController(std::shared_ptr<AnimatorController> c) {
  controller = std::move(c);
  reset();
}

void Animator::warnOnce(const std::string& key, const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  spdlog::warn("Animator on \"{}\": {}", isDestroyed() ? std::string("?") : gameObject().name(),
               message);
}

// Returns the index shared by the controller's parameters and params_, or -1. The type test keeps
// each slot to the member its type uses: setFloat on an Int would otherwise store f, which
// conditionsHold() does not read for ints.
int Animator::param(std::string_view name, AnimatorParameterType expected) const {
  if (!const_cast<Animator*>(this)->ready()) return -1;
  const int i = active_->findParameter(name);
  if (i < 0) {
    warnOnce("p:" + std::string(name),
             "no parameter \"" + std::string(name) + "\" in \"" + active_->name() + "\"");
    return -1;
  }
  const auto type = active_->parameters()[size_t(i)].type;
  if (type != expected) {
    warnOnce("t:" + std::string(name), "parameter \"" + std::string(name) + "\" is a " +
                                           EnumNames<AnimatorParameterType>::names[int(type)] +
                                           ", not a " +
                                           EnumNames<AnimatorParameterType>::names[int(expected)]);
    return -1;
  }
  return i;
}

void Animator::setTrigger(std::string_view n) {
  if (int i = param(n, AnimatorParameterType::Trigger); i >= 0) params_[size_t(i)].b = true;
}
void Animator::resetTrigger(std::string_view n) {
  if (int i = param(n, AnimatorParameterType::Trigger); i >= 0) params_[size_t(i)].b = false;
}
void Animator::setBool(std::string_view n, bool v) {
  if (int i = param(n, AnimatorParameterType::Bool); i >= 0) params_[size_t(i)].b = v;
}
bool Animator::getBool(std::string_view n) const {
  const int i = param(n, AnimatorParameterType::Bool);
  return i >= 0 && params_[size_t(i)].b;
}
void Animator::setInteger(std::string_view n, int v) {
  if (int i = param(n, AnimatorParameterType::Int); i >= 0) params_[size_t(i)].i = v;
}
int Animator::getInteger(std::string_view n) const {
  const int i = param(n, AnimatorParameterType::Int);
  return i >= 0 ? params_[size_t(i)].i : 0;
}
void Animator::setFloat(std::string_view n, float v) {
  if (int i = param(n, AnimatorParameterType::Float); i >= 0) params_[size_t(i)].f = v;
}
float Animator::getFloat(std::string_view n) const {
  const int i = param(n, AnimatorParameterType::Float);
  return i >= 0 ? params_[size_t(i)].f : 0.f;
}
// Asks findParameter() directly instead of param(), so probing for an optional name logs nothing.
bool Animator::hasParameter(std::string_view n) const {
  return const_cast<Animator*>(this)->ready() && active_->findParameter(n) >= 0;
}

bool Animator::hasState(std::string_view n) const {
  return const_cast<Animator*>(this)->ready() && active_->findState(n) >= 0;
}

double Animator::stateLength(int s) const { return active_->states()[size_t(s)].clip->length; }

float Animator::stateSpeed(int s) const {
  const auto& st = active_->states()[size_t(s)];
  float v = st.speed;
  if (st.speedParameter >= 0 && size_t(st.speedParameter) < params_.size())
    v *= params_[size_t(st.speedParameter)].f;
  return v;
}

// Turns normalised time into seconds: 0.25 in a clip of 2 s starts at 0.5.
void Animator::startState(int s, float normalizedTime) {
  current_ = {s, double(normalizedTime) * stateLength(s)};
  ++stateSerial_;
}

void Animator::startFade(int s, float duration, float offset) {
  if (fading_ && rig_.bound()) {
    // An interrupted fade holds the pose it had reached and fades out from there.
    detail::Pose frozen;
    // Computed into a local because snapshot_ may itself be a source of this blend, and before the
    // fade fields below change, since they set its weight.
    computePose(frozen);
    snapshot_ = std::move(frozen);
    fadeFromSnapshot_ = true;
    previous_ = {};
  } else if (!fading_) {
    previous_ = current_;
    fadeFromSnapshot_ = false;
  }
  fading_ = true;
  fadeElapsed_ = 0.f;
  fadeDuration_ = duration;
  startState(s, offset);
}

void Animator::play(std::string_view state, float normalizedTime) {
  if (!ready()) return;
  const int s = active_->findState(state);
  if (s < 0) {
    warnOnce("s:" + std::string(state),
             "no state \"" + std::string(state) + "\" in \"" + active_->name() + "\"");
    return;
  }
  fading_ = false;
  fadeFromSnapshot_ = false;
  previous_ = {};
  startState(s, normalizedTime);
}

void Animator::crossFade(std::string_view state, float duration, float offset) {
  if (!ready()) return;
  if (!(duration > 0.f)) return play(state, offset);
  const int s = active_->findState(state);
  if (s < 0) {
    warnOnce("s:" + std::string(state),
             "no state \"" + std::string(state) + "\" in \"" + active_->name() + "\"");
    return;
  }
  // Without this, a caller asking every frame would restart the fade each time and it would never
  // finish.
  if (fading_ && current_.state == s) return;
  startFade(s, duration, offset);
}

const std::string& Animator::currentStateName() const {
  if (!const_cast<Animator*>(this)->ready() || current_.state < 0) return kNoName;
  return active_->states()[size_t(current_.state)].name;
}

const std::string& Animator::previousStateName() const {
  if (!fading_ || fadeFromSnapshot_ || previous_.state < 0 || !active_) return kNoName;
  return active_->states()[size_t(previous_.state)].name;
}

float Animator::normalizedTime() const {
  if (!const_cast<Animator*>(this)->ready() || current_.state < 0) return 0.f;
  return float(current_.time / stateLength(current_.state));
}

float Animator::transitionProgress() const {
  if (!fading_ || fadeDuration_ <= 0.f) return 0.f;
  return std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f);
}

// An empty list holds, which lets a transition with just an exit time fire. Indices are used
// unchecked because prepare() keeps transitions with bad ones out of the lists.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  using M = AnimatorConditionMode;
  for (auto& c : t.conditions) {
    const auto& p = params_[size_t(c.parameter)];
    bool ok = false;
    switch (active_->parameters()[size_t(c.parameter)].type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        ok = c.mode == M::If ? p.b : !p.b;
        break;
      case AnimatorParameterType::Int: {
        // Equals and NotEqual round the threshold, Greater and Less do not: at 2.6, a value of 3
        // is both equal and greater.
        const int th = int(std::lround(c.threshold));
        ok = c.mode == M::Greater  ? float(p.i) > c.threshold
             : c.mode == M::Less   ? float(p.i) < c.threshold
             : c.mode == M::Equals ? p.i == th
                                   : p.i != th;
        break;
      }
      case AnimatorParameterType::Float:
        ok = c.mode == M::Greater ? p.f > c.threshold : p.f < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, double prevTime, double time) const {
  const auto& clip = *active_->states()[size_t(current_.state)].clip;
  const double len = clip.length;
  const double before = prevTime / len, now = time / len;
  // A clip that does not loop, or an exit at or beyond one full length, stays open once reached,
  // so conditions met later can still use it. The small tolerance absorbs rounding.
  if (!clip.loop || t.exitTime >= 1.f) return now >= double(t.exitTime) - 1e-6;
  // A looping state offers its exit once per loop, when the exit point is passed.
  if (now <= before) return false;
  const double e = t.exitTime;
  // k is the latest loop whose exit point is not ahead of now. With an exit at 0.9, a step from
  // 1.8 to 1.95 gives k = 1, and the point 1.9 lies inside it; the next step, 1.95 to 2.1, gives
  // 1.9 again, now behind, so no exit.
  const double k = std::floor(now - e);
  return k >= 0.0 && k + e > before;
}

bool Animator::tryTransitions(double prevTime, double time) {
  const auto& c = *active_;
  auto fire = [&](int ti) {
    const auto& t = c.transitions()[size_t(ti)];
    if (t.from == kAnyState) {
      // During a fade current_ is the state being faded in, so a condition that stays true cannot
      // keep restarting it.
      if (t.to == current_.state && (!t.canTransitionToSelf || fading_)) return false;
    } else if (t.hasExitTime && !exitTimeReached(t, prevTime, time)) {
      return false;
    }
    if (!conditionsHold(t)) return false;
    // Triggers are used up only after every condition has held; a transition that fails leaves
    // them set for another.
    for (auto& cond : t.conditions)
      if (c.parameters()[size_t(cond.parameter)].type == AnimatorParameterType::Trigger)
        params_[size_t(cond.parameter)].b = false;
    if (t.duration > 0.f) {
      startFade(t.to, t.duration, t.offset);
    } else {
      fading_ = false;
      fadeFromSnapshot_ = false;
      previous_ = {};
      startState(t.to, t.offset);
    }
    return true;
  };
  for (int ti : c.anyStateTransitions())
    if (fire(ti)) return true;
  if (fading_) return false;  // a state's own exits wait until it is fully in
  for (int ti : c.transitionsFrom(current_.state))
    if (fire(ti)) return true;
  return false;
}

void Animator::bindRig() { rig_.bind(gameObject(), "Animator"); }

// Keeps the playing state and curveBones_, unlike reset().
void Animator::rebind() {
  if (!ready()) return;
  rig_.unbind();
  bindRig();
}

// Binds the rig on first use. out must not be poseA_, the scratch pose for the outgoing state, nor
// snapshot_ while fading from it: out is filled first and both are needed after that.
void Animator::computePose(detail::Pose& out) {
  if (!rig_.bound()) bindRig();
  rig_.restPose(out);
  const auto& states = active_->states();
  if (current_.state >= 0) {
    const auto& clip = *states[size_t(current_.state)].clip;
    detail::sampleClip(clip, clip.localTime(current_.time), curveBones_[size_t(current_.state)],
                       out);
  }
  if (!fading_) return;
  const float w = transitionProgress();
  if (fadeFromSnapshot_) {
    detail::blendPose(snapshot_, out, w, out);
  } else if (previous_.state >= 0) {
    rig_.restPose(poseA_);
    const auto& clip = *states[size_t(previous_.state)].clip;
    detail::sampleClip(clip, clip.localTime(previous_.time), curveBones_[size_t(previous_.state)],
                       poseA_);
    detail::blendPose(poseA_, out, w, out);
  }
}

void Animator::evaluate(float dt) {
  if (isDestroyed() || !ready()) return;
  // These two keep the object and its controller alive to the end of the call: the collected event
  // keys are raw pointers into clips the controller's states hold.
  auto self = shared_from_this();        // a handler may destroy us
  const auto controllerInUse = active_;  // or replace the controller
  const float k = dt * speed;
  std::vector<const AnimationEventKey*> events;
  // Borrows the buffer's storage and leaves the member empty, so a handler that calls evaluate()
  // again does not touch the list being walked.
  events.swap(eventBuffer_);
  events.clear();

  // The state fading out passes its events first.
  if (fading_ && !fadeFromSnapshot_ && previous_.state >= 0) {
    const double t0 = previous_.time;
    previous_.time += double(k * stateSpeed(previous_.state));
    detail::collectEvents(*active_->states()[size_t(previous_.state)].clip, t0, previous_.time,
                          events);
  }
  const double prevTime = current_.time;
  current_.time += double(k * stateSpeed(current_.state));
  detail::collectEvents(*active_->states()[size_t(current_.state)].clip, prevTime, current_.time,
                        events);
  if (fading_) {
    // The absolute value lets a fade finish when speed is negative; at speed 0 it stands still.
    fadeElapsed_ += std::abs(k);
    if (fadeElapsed_ >= fadeDuration_) {
      fading_ = false;
      fadeFromSnapshot_ = false;
      previous_ = {};
    }
  }

  const unsigned serial = stateSerial_;
  for (auto* e : events) {
    // Later events still go out after a handler changes the state; destruction does stop them.
    if (isDestroyed()) break;
    detail::dispatchEvent(gameObject(), *e, unhandledEvents_);
  }
  events.clear();
  eventBuffer_.swap(events);
  // A replaced controller waits for its own next step, since prevTime was measured in the old one.
  if (isDestroyed() || !ready() || active_ != controllerInUse) return;

  // A handler that changed the state has decided this frame's move.
  if (serial == stateSerial_) tryTransitions(prevTime, current_.time);
  if (rig_.size() == 0) return;
  computePose(poseB_);
  rig_.apply(poseB_);
}

}  // namespace engine::animation
