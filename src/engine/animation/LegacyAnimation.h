#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/detail/PoseRig.h"
#include "engine/core/Component.h"

namespace engine::animation {

// One named clip of a LegacyAnimation and its playback.
struct LegacyAnimationState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  double time = 0.0;  // seconds, not wrapped
  float speed = 1.f;
  bool playing = false;

  float length() const { return clip ? clip->length : 0.f; }
  float normalizedTime() const { return clip ? float(time / clip->length) : 0.f; }
};

// A simple clip player: named clips (assets of type "AnimationClip"), one playing at a time, with
// their curves and events. Content fields: "clips" ([{"asset": name}, ...]), "clip" (the default
// clip's name; the first when empty), "playAutomatically" (plays the default clip at start).
// A clip that does not loop stops at its end: its time returns to 0 and it is no longer playing.
class LegacyAnimation : public Component {
 public:
  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::string defaultClip;
  bool playAutomatically = true;

  void reflect(FieldIO& io) override;
  void awake() override;
  void start() override;
  void update() override;

  // Adds a clip under a name (its own when empty); replaces a clip of the same name.
  void addClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  // Plays the clip from where it is (its start unless it is playing) and stops the others; false
  // when there is no such clip.
  bool play(std::string_view name);
  bool play();  // the default clip
  void stop();
  void stop(std::string_view name);
  void rewind(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // The state of a clip, or none; pointers stay valid until a clip is added.
  LegacyAnimationState* state(std::string_view name);
  const std::vector<LegacyAnimationState>& states() const { return states_; }

  void evaluate(float dt);

 private:
  void syncStates();
  void bindRig();

  std::vector<LegacyAnimationState> states_;
  std::vector<std::vector<int>> curveBones_;  // per state
  detail::PoseRig rig_;
  detail::Pose pose_;
  std::vector<std::string> unhandledEvents_;
  bool synced_ = false;
};

}  // namespace engine::animation
