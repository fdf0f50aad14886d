#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/detail/PoseRig.h"
#include "engine/core/Component.h"

namespace engine::animation {

// Plays an AnimatorController on its object: parameters, transitions, cross-fades, the clips'
// curves on the object's children and their events on the object's components (see
// IAnimationEventReceiver). Content fields: "controller" ({"asset": name}), "speed",
// "unscaledTime". Advances in update() by the frame's game time (real time when unscaledTime).
//
// State names: currentStateName() is the state playing or being faded in; while a cross-fade
// runs, previousStateName() is the one fading out (empty when that pose was an interrupted fade).
// Unknown parameter or state names are reported once each and otherwise ignored.
//
// Each frame: the states advance, the events passed fire (the state fading out first), then the
// transitions are tried in content order, "Any State" ones first. "Any State" transitions may cut
// into a fade (which then fades out from the pose it had reached); a state's own transitions
// wait until it is fully faded in. A trigger stays set until a transition uses it or it is reset.
// Every child property some state drives is written each frame: states that leave it alone give
// it its rest pose, as found when the animator first ran.
class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.f;          // multiplies every state's speed and every fade
  bool unscaledTime = false;  // advance in real time (menus shown while the game is paused)

  void reflect(FieldIO& io) override;
  void awake() override;
  void update() override;

  // Replaces the controller: parameters return to their defaults, the default state starts.
  void setController(std::shared_ptr<AnimatorController> c);

  // Parameters.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // Jumps to a state at once, at a normalised time (0 = its start), ending any cross-fade.
  void play(std::string_view state, float normalizedTime = 0.f);
  // Fades from the current pose to a state over duration seconds; 0 or less plays at once. The
  // state restarts at normalizedTimeOffset even when it is the current one; asking again for the
  // state a fade is already heading to changes nothing.
  void crossFade(std::string_view state, float duration, float normalizedTimeOffset = 0.f);

  const std::string& currentStateName() const;
  const std::string& previousStateName() const;
  bool isCurrentState(std::string_view name) const { return currentStateName() == name; }
  // Time in the current state divided by its clip length; above 1 once a non-looping clip has
  // ended, and counting loops for a looping one.
  float normalizedTime() const;
  bool isInTransition() const { return fading_; }
  float transitionProgress() const;  // 0..1 while fading, else 0
  bool hasState(std::string_view name) const;

  // Steps the animator by dt seconds at once (update() does this each frame).
  void evaluate(float dt);
  // Finds the animated children again (after the rig was rebuilt) and re-reads their rest pose.
  void rebind();

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;  // seconds into the state, not wrapped
  };
  struct ParamValue {
    float f = 0.f;
    int i = 0;
    bool b = false;
  };

  bool ready();
  void reset();
  void bindRig();
  int param(std::string_view name, AnimatorParameterType expected) const;
  float stateSpeed(int state) const;
  double stateLength(int state) const;
  void startState(int state, float normalizedTime);
  void startFade(int state, float duration, float offset);
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitTimeReached(const AnimatorTransition& t, double prevTime, double time) const;
  bool tryTransitions(double prevTime, double time);
  void computePose(detail::Pose& out);
  void warnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<AnimatorController> active_;  // the controller the state below belongs to
  std::vector<ParamValue> params_;
  Playback current_;
  Playback previous_;
  bool fading_ = false;
  bool fadeFromSnapshot_ = false;
  float fadeElapsed_ = 0.f, fadeDuration_ = 0.f;
  unsigned stateSerial_ = 0;  // bumps on every state change (handlers may change state)
  detail::PoseRig rig_;
  std::vector<std::vector<int>> curveBones_;  // per state, per curve
  detail::Pose snapshot_, poseA_, poseB_;
  std::vector<const AnimationEventKey*> eventBuffer_;
  std::vector<std::string> unhandledEvents_;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine::animation
