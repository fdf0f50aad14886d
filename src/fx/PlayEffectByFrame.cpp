/*
 * Spawns effects in step with animation clips. Play() turns the configured frames into a queue of
 * times in seconds; lateUpdate() takes out the entries whose clip has reached its time, spawns
 * them, and then moves the live copies with their targets. A fired entry has left the queue, so a
 * looping clip does not fire it again until the next Play(). Listeners and callbacks may reach
 * back into this component, which is why lists are detached before outside code runs.
 */
#include "fx/PlayEffectByFrame.h"

#include "engine/animation/LegacyAnimation.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

using engine::animation::LegacyAnimation;

void PlayEffectByFrame::reflect(engine::FieldIO& io) {
  engine::field(io, "effects", effects);
  engine::field(io, "playOnEnable", playOnEnable);
}

namespace {
struct FrameRate {
  int fps = 30;
};
}  // namespace

int& PlayEffectByFrame::FPS() { return engine::Engine::get().service<FrameRate>().fps; }

void PlayEffectByFrame::onEnable() {
  if (playOnEnable) Play();
}

void PlayEffectByFrame::Play() {
  // Playing again drops what has not fired yet and arms the full set anew; copies already spawned
  // stay and are still followed.
  queue_.clear();
  const int rate = FPS();
  // At 30 frames per second, frame 15 becomes 0.5 s. A rate of zero or less counts as 30, which
  // keeps the division below valid.
  const float fps = rate > 0 ? float(rate) : 30.f;
  for (const auto& e : effects)
    for (const auto& f : e.frames)
      if (f.fxObj)
        queue_.push_back({e.clip, float(f.frame) / fps, f.fxObj, f.parent, f.removeOnFinishClip});
  playing_ = true;
}

void PlayEffectByFrame::Stop() {
  auto& engine = engine::Engine::get();
  for (auto& s : spawned_)
    if (auto* g = s.object.get()) engine.destroy(*g);
  spawned_.clear();
  playing_ = false;
}

void PlayEffectByFrame::onDestroy() {
  playing_ = false;
  for (auto& e : effects)
    for (auto& f : e.frames) f.fxObj.reset();
}

void PlayEffectByFrame::lateUpdate() {
  if (!playing_) return;
  // Late, so the animation has already advanced this frame.
  if (auto* anim = getComponent<LegacyAnimation>()) {
    std::vector<Action> due;
    // Due entries are collected first and spawned afterwards, since a listener may call Play() and
    // change queue_ during the walk. Comparing with "at or past" still fires an entry whose exact
    // frame was skipped by a long frame.
    std::erase_if(queue_, [&](const Action& a) {
      for (const auto& s : anim->states())
        if (s.name == a.clip && s.time >= double(a.time)) {
          due.push_back(a);
          return true;
        }
      return false;
    });
    auto self = shared_from_this();  // a spawn listener may destroy us
    for (const auto& a : due) {
      if (isDestroyed()) return;
      spawn(a);
    }
  }
  followAndHide();
}

void PlayEffectByFrame::spawn(const Action& action) {
  engine::Transform* follow = action.parent ? action.parent.get() : &transform();
  auto& copy = engine::instantiate(*action.fx, follow->position(), follow->rotation());
  On_Spawn(copy);
  // The listener may have destroyed the copy, which must then be neither tracked nor activated.
  if (copy.isDestroyed()) return;
  Spawned s;
  s.object = copy.ref();
  s.follow = action.parent ? action.parent : gameObject().transformRef();
  if (action.removeOnFinishClip) s.clip = action.clip;
  spawned_.push_back(std::move(s));
  copy.setActive(true);
}

void PlayEffectByFrame::followAndHide() {
  auto* anim = getComponent<LegacyAnimation>();
  // Hiding a copy runs its callbacks, which may reach back here: work on a copy of the list.
  auto current = std::move(spawned_);
  spawned_.clear();
  std::vector<Spawned> kept;
  for (auto& s : current) {
    auto* g = s.object.get();
    // A copy that is gone or inactive drops out of the list. An inactive one is not destroyed
    // here, and Stop() no longer reaches it.
    if (!g || !g->activeInHierarchy()) continue;
    if (auto* target = s.follow.get()) {
      g->transform().setPosition(target->position());
      g->transform().setRotation(target->rotation());
    }
    // A copy bound to a clip is also hidden when the animation component itself is gone.
    if (!s.clip.empty() && !(anim && anim->isPlaying(s.clip))) {
      g->setActive(false);
      continue;
    }
    kept.push_back(std::move(s));
  }
  // Anything spawned meanwhile goes after the ones kept.
  for (auto& s : spawned_) kept.push_back(std::move(s));
  spawned_ = std::move(kept);
}
