/*
 * Turns a list of clips into playback states and poses the object's children from the one that
 * plays. syncStates() builds the states and, at the same index, the rig bones of each clip's
 * curves, so states_ and curveBones_ must change together. evaluate() takes the rest pose, steps
 * time, collects events, samples curves, applies the pose and only then dispatches the events. A
 * direct change to `clips` goes unnoticed after the first sync: only reflect() clears synced_,
 * while addClip() rebuilds by itself.
 */
#include "engine/animation/LegacyAnimation.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::animation {

void LegacyAnimation::reflect(FieldIO& io) {
  field(io, "clips", clips);
  field(io, "clip", defaultClip);
  field(io, "playAutomatically", playAutomatically);
  if (io.isReading()) synced_ = false;
}

void LegacyAnimation::syncStates() {
  synced_ = true;
  std::vector<LegacyAnimationState> old = std::move(states_);
  states_.clear();
  curveBones_.clear();
  rig_.clear();
  for (auto& c : clips) {
    if (!c) continue;
    if (!c->prepared()) c->prepare();
    LegacyAnimationState s;
    s.name = c->name();
    s.clip = c;
    // Time, speed and the playing flag survive a rebuild only if name and clip object both match;
    // another clip under an old name begins at 0, not playing.
    for (auto& o : old)
      if (o.name == s.name && o.clip == c) s = o;
    auto same =
        std::find_if(states_.begin(), states_.end(), [&](auto& x) { return x.name == s.name; });
    // Clips sharing a name share one slot and the later one wins, so its curves must be bound
    // again for that slot.
    if (same != states_.end()) {
      *same = s;
      curveBones_[size_t(same - states_.begin())] = detail::bindCurves(rig_, *c);
      continue;
    }
    states_.push_back(std::move(s));
    curveBones_.push_back(detail::bindCurves(rig_, *c));
  }
}

void LegacyAnimation::awake() { syncStates(); }

void LegacyAnimation::start() {
  if (playAutomatically) play();
}

void LegacyAnimation::update() { evaluate(Engine::get().time().deltaTime()); }

void LegacyAnimation::addClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (!synced_) syncStates();
  if (!clip->prepared()) clip->prepare();
  if (!name.empty() && name != clip->name()) {
    // The clip keeps its own name elsewhere; this player knows it by another.
    auto copy = std::make_shared<AnimationClip>();
    copy->length = clip->length;
    copy->loop = clip->loop;
    copy->events = clip->events;
    copy->curves = clip->curves;
    copy->setName(name);
    copy->prepare();
    clip = copy;
  }
  // Adding a clip already listed under its own name just moves it to the end, and its state
  // carries on.
  std::erase_if(clips, [&](auto& c) { return c && c->name() == clip->name(); });
  clips.push_back(clip);
  syncStates();
}

LegacyAnimationState* LegacyAnimation::state(std::string_view name) {
  if (!synced_) syncStates();
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool LegacyAnimation::play(std::string_view name) {
  auto* s = state(name);
  if (!s) {
    spdlog::warn("LegacyAnimation on \"{}\": no clip \"{}\"", gameObject().name(), name);
    return false;
  }
  for (auto& o : states_)
    if (&o != s && o.playing) {
      o.playing = false;
      o.time = 0.0;
    }
  s->playing = true;
  return true;
}

bool LegacyAnimation::play() {
  if (!synced_) syncStates();
  // A default name that matches no clip warns and gives false; it does not fall back to the first
  // clip.
  if (!defaultClip.empty()) return play(defaultClip);
  if (states_.empty()) return false;
  return play(states_.front().name);
}

void LegacyAnimation::stop() {
  for (auto& s : states_) {
    s.playing = false;
    s.time = 0.0;
  }
}

void LegacyAnimation::stop(std::string_view name) {
  if (auto* s = state(name)) {
    s->playing = false;
    s->time = 0.0;
  }
}

void LegacyAnimation::rewind(std::string_view name) {
  if (auto* s = state(name)) s->time = 0.0;
}

bool LegacyAnimation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s.playing; });
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](auto& s) { return s.playing && s.name == name; });
}

void LegacyAnimation::bindRig() { rig_.bind(gameObject(), "LegacyAnimation"); }

void LegacyAnimation::evaluate(float dt) {
  if (isDestroyed()) return;
  if (!synced_) syncStates();
  auto self = shared_from_this();  // a handler may destroy us
  struct Pending {
    std::shared_ptr<AnimationClip> clip;  // keeps the event alive through the handlers
    const AnimationEventKey* key;
  };
  std::vector<Pending> pending;
  std::vector<const AnimationEventKey*> keys;
  bool any = false;
  if (!rig_.bound() && rig_.size() > 0) bindRig();
  // Starting from rest returns bones that only other clips drive to their rest values, instead of
  // leaving them where those clips left off.
  rig_.restPose(pose_);
  for (size_t i = 0; i < states_.size(); ++i) {
    auto& s = states_[i];
    if (!s.playing || !s.clip) continue;
    any = true;
    const double t0 = s.time;
    s.time += double(dt * s.speed);
    keys.clear();
    detail::collectEvents(*s.clip, t0, s.time, keys);
    for (auto* k : keys) pending.push_back({s.clip, k});
    detail::sampleClip(*s.clip, s.clip->localTime(s.time), curveBones_[i], pose_);
    // Tested after sampling, so the last pose is still applied below. With a negative speed the
    // clip ends on passing 0.
    if (!s.clip->loop && (s.time >= s.clip->length || s.time < 0.0)) {
      s.playing = false;
      s.time = 0.0;
    }
  }
  if (any && rig_.size() > 0) rig_.apply(pose_);
  // Handlers may add clips or play others, which is why they run after the loop over states_ has
  // ended.
  for (auto& p : pending) {
    if (isDestroyed()) return;
    detail::dispatchEvent(gameObject(), *p.key, unhandledEvents_);
  }
}

}  // namespace engine::animation
