#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace engine::animation {
class Animator;
class LegacyAnimation;
}  // namespace engine::animation
namespace engine::tween {
class TweenPlayer;
}

namespace engine::camera {

// A camera path made in content: an object (or a child of it, `cameraPoint`) moved by an
// animation, which a virtual camera follows with a HardLockToTarget body and a SameAsFollowTarget
// aim, so the view flies along the animated pose. It plays through whichever driver its object
// has: an Animator state, a LegacyAnimation clip, or a TweenPlayer (played forward). Content:
//   {"type": "AnimatedCameraRig", "cameraPoint": {"object": "Rig/Point"}, "crossFade": 0}
class AnimatedCameraRig : public Component {
 public:
  Ref<animation::Animator> animator;      // defaults to the object's own
  Ref<animation::LegacyAnimation> clips;  // defaults to the object's own
  Ref<tween::TweenPlayer> tweenPlayer;    // defaults to the object's own
  Ref<Transform> cameraPoint;             // the animated pose; the rig's own when none
  float crossFade = 0.f;                  // seconds, for Animator states

  // Plays the named state (Animator) or clip (LegacyAnimation); a tween player ignores the name.
  // False when no driver knows it.
  bool Play(std::string_view name);
  // Stops clips and tween players where they are (an Animator state plays on).
  void Stop();
  // Whether the animation last played is still moving (an Animator state: until its clip has
  // played once).
  bool IsPlaying() const;
  Transform& CameraPoint() const;

  void reflect(FieldIO& io) override;
  void awake() override;

 private:
  std::string playing_;
};

}  // namespace engine::camera
