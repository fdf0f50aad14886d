/*
 * Plays a named camera animation through one of three drivers, tried in a fixed order: Animator,
 * LegacyAnimation, TweenPlayer. awake fills the references that content left empty from the rig's
 * own object. Play stores the name, and IsPlaying goes through the drivers in the same order to
 * find the one to ask.
 */
#include "engine/camera/AnimatedCameraRig.h"

#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/scene/TweenPlayer.h"

namespace engine::camera {

void AnimatedCameraRig::reflect(FieldIO& io) {
  field(io, "animator", animator);
  field(io, "clips", clips);
  field(io, "tweenPlayer", tweenPlayer);
  field(io, "cameraPoint", cameraPoint);
  field(io, "crossFade", crossFade);
}

void AnimatedCameraRig::awake() {
  if (!animator)
    if (auto* a = getComponent<animation::Animator>()) animator = a->ref<animation::Animator>();
  if (!clips)
    if (auto* l = getComponent<animation::LegacyAnimation>())
      clips = l->ref<animation::LegacyAnimation>();
  if (!tweenPlayer)
    if (auto* t = getComponent<tween::TweenPlayer>()) tweenPlayer = t->ref<tween::TweenPlayer>();
}

bool AnimatedCameraRig::Play(std::string_view name) {
  playing_.assign(name);
  if (auto* a = animator.get(); a && a->hasState(name)) {
    a->crossFade(name, crossFade);
    return true;
  }
  if (auto* l = clips.get(); l && l->play(name)) return true;
  // Reached with any name the first two drivers did not take. The rewind makes each Play run from
  // the beginning.
  if (auto* t = tweenPlayer.get()) {
    t->setNormalizedTime(0.f);
    t->playForward();
    return true;
  }
  playing_.clear();
  return false;
}

void AnimatedCameraRig::Stop() {
  if (auto* l = clips.get()) l->stop();
  if (auto* t = tweenPlayer.get()) t->stop();
  playing_.clear();
}

bool AnimatedCameraRig::IsPlaying() const {
  if (playing_.empty()) return false;
  // Normalized time counts rounds of the state, so 0.4 is still playing and 1.2 is not, even if
  // the state loops.
  if (auto* a = animator.get(); a && a->hasState(playing_))
    return a->isCurrentState(playing_) && a->normalizedTime() < 1.f;
  if (auto* l = clips.get(); l && l->state(playing_)) return l->isPlaying(playing_);
  if (auto* t = tweenPlayer.get()) return t->isPlaying();
  return false;
}

Transform& AnimatedCameraRig::CameraPoint() const {
  if (auto* p = cameraPoint.get()) return *p;
  return transform();
}

}  // namespace engine::camera
