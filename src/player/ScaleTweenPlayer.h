#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

// Plays a list of uniform-scale animations on its target one after the other: forward from the
// first, or backward from the last (each then running from its end back to its start).
// The hero's size pulses (the mushroom swell) are made of these.
class ScaleTweenPlayer : public engine::Component {
 public:
  struct ScaleAnimation {
    float from = 1.f, to = 1.f, duration = 0.25f;
    void reflect(engine::FieldIO& io);
  };
  std::vector<ScaleAnimation> animations;
  engine::Ref<engine::GameObject> target;  // own object when none

  void reflect(engine::FieldIO& io) override;
  void onDestroy() override;

  void PlayForward();
  void PlayBackward();
  bool IsPlaying() const { return bool(playing_); }

 private:
  engine::Transform* targetTransform();
  void play(bool forward, size_t index);
  engine::tween::TweenRef playing_;
};
