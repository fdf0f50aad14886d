/*
 * Maps curve paths to transforms, samples clips into poses and finds and delivers the events that
 * playback passes. Curves are bound to bone indices first, then bind() finds the transforms and
 * their rest values. For each evaluation restPose() sizes the pose, sampleClip() writes over it
 * and apply() moves the objects. A pose and the curve indices fit only the rig they were made
 * from, and clear() makes those indices stale.
 */
#include "engine/animation/detail/PoseRig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::animation::detail {

int PoseRig::bone(std::string_view path, CurveProperty property) {
  // "." and the empty path both mean the root, so they must share one bone.
  if (path == ".") path = {};
  auto it = std::find_if(bones_.begin(), bones_.end(), [&](auto& b) { return b.path == path; });
  if (it == bones_.end()) {
    Bone b;
    b.path = std::string(path);
    bones_.push_back(std::move(b));
    it = bones_.end() - 1;
    // A new bone has no target or rest pose yet, so the whole rig has to be bound again. Earlier
    // indices stay valid because bones are only appended.
    bound_ = false;
  }
  switch (property) {
    case CurveProperty::Position:
      it->position = true;
      break;
    case CurveProperty::Rotation:
      it->rotation = true;
      break;
    case CurveProperty::Scale:
      it->scale = true;
      break;
  }
  return int(it - bones_.begin());
}

void PoseRig::clear() {
  bones_.clear();
  bound_ = false;
}

void PoseRig::bind(GameObject& root, std::string_view owner) {
  for (auto& b : bones_) {
    Transform* t = b.path.empty() ? &root.transform() : root.transform().find(b.path);
    if (!t) {
      if (!b.reported)
        spdlog::warn("{} on \"{}\": no child \"{}\" for its animation curves", owner, root.name(),
                     b.path);
      b.reported = true;
      b.target.reset();
      continue;
    }
    b.target = t->gameObject().transformRef();
    // Rest is the local pose at the moment of binding, so binding again takes whatever pose the
    // object has by then.
    b.rest = {t->localPosition(), t->localRotation(), t->localScale()};
  }
  // Set even when children are missing, so callers that test bound() do not repeat the search
  // every time.
  bound_ = true;
}

void PoseRig::restPose(Pose& out) const {
  out.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].rest;
}

void PoseRig::apply(const Pose& pose) const {
  const size_t n = std::min(pose.size(), bones_.size());
  for (size_t i = 0; i < n; ++i) {
    const Bone& b = bones_[i];
    Transform* t = b.target.get();
    if (!t) continue;
    // Undriven properties are skipped, leaving them to other code; a clip that only rotates a bone
    // never resets its position.
    if (b.position) t->setLocalPosition(pose[i].position);
    if (b.rotation) t->setLocalRotation(pose[i].rotation);
    if (b.scale) t->setLocalScale(pose[i].scale);
  }
}

std::vector<int> bindCurves(PoseRig& rig, const AnimationClip& clip) {
  std::vector<int> out;
  out.reserve(clip.curves.size());
  for (auto& c : clip.curves) out.push_back(rig.bone(c.path, c.property));
  return out;
}

void sampleClip(const AnimationClip& clip, double localTime, const std::vector<int>& curveBones,
                Pose& pose) {
  const float t = float(localTime);
  const size_t n = std::min(clip.curves.size(), curveBones.size());
  for (size_t i = 0; i < n; ++i) {
    const int b = curveBones[i];
    // Pose entries without a curve keep what they held, so sampling over a rest pose fills the
    // gaps.
    if (b < 0 || size_t(b) >= pose.size()) continue;
    const auto& c = clip.curves[i];
    const glm::vec3 v = c.evaluate(t);
    switch (c.property) {
      case CurveProperty::Position:
        pose[size_t(b)].position = v;
        break;
      case CurveProperty::Rotation:
        pose[size_t(b)].rotation = eulerToQuat(v);
        break;
      case CurveProperty::Scale:
        pose[size_t(b)].scale = v;
        break;
    }
  }
}

void blendPose(const Pose& from, const Pose& to, float w, Pose& out) {
  w = std::clamp(w, 0.f, 1.f);
  const size_t n = std::min(from.size(), to.size());
  out.resize(to.size());
  for (size_t i = 0; i < n; ++i) {
    out[i].position = glm::mix(from[i].position, to[i].position, w);
    out[i].rotation = glm::slerp(from[i].rotation, to[i].rotation, w);
    out[i].scale = glm::mix(from[i].scale, to[i].scale, w);
  }
  // Bones that `from` lacks have nothing to blend with and take the target pose whole.
  for (size_t i = n; i < to.size(); ++i) out[i] = to[i];
}

void collectEvents(const AnimationClip& clip, double from, double to,
                   std::vector<const AnimationEventKey*>& out) {
  if (clip.events.empty() || from == to) return;
  const bool forward = to > from;
  const double lo = forward ? from : to, hi = forward ? to : from;
  const double len = clip.length;
  long long k0 = 0, k1 = 0;
  if (clip.loop) {
    // Times are not wrapped, so each pass is tested at its own offset. With length 2 and an event
    // at 0.5, going from 1.9 to 2.6 covers passes 0 and 1 and finds the event at 2.5.
    k0 = (long long)std::floor(lo / len);
    k1 = (long long)std::floor(hi / len);
    constexpr long long kMaxPasses =
        1024;  // a runaway step; the engine clamps frames far below this
    // Over the limit, the passes nearest the destination are kept: the latest going forward, the
    // earliest going backward.
    if (k1 - k0 > kMaxPasses) {
      if (forward)
        k0 = k1 - kMaxPasses;
      else
        k1 = k0 + kMaxPasses;
    }
  }
  const size_t first = out.size();
  for (long long k = k0; k <= k1; ++k) {
    const double base = double(k) * len;
    for (auto& e : clip.events) {
      const double at = base + e.time;
      // The start counts and the end does not, so an event exactly on a step boundary fires in the
      // next step and not twice.
      const bool in = forward ? (at >= lo && at < hi) : (at > lo && at <= hi);
      if (in) out.push_back(&e);
    }
  }
  // Only this call's entries are turned round; `out` may already hold others.
  if (!forward) std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

void dispatchEvent(GameObject& obj, const AnimationEventKey& event,
                   std::vector<std::string>& warned) {
  // A handler may add or remove components: walk a copy.
  const auto components = obj.components();
  for (auto& c : components) {
    // Tested during the walk, since an earlier handler may have destroyed or disabled a component
    // still in the copy.
    if (c->isDestroyed() || !c->enabled()) continue;
    auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get());
    if (r && r->onAnimationEvent(event.function, event.arg)) return;
  }
  if (std::find(warned.begin(), warned.end(), event.function) != warned.end()) return;
  warned.push_back(event.function);
  spdlog::warn("animation event \"{}\" on \"{}\" has no receiver", event.function, obj.name());
}

}  // namespace engine::animation::detail
