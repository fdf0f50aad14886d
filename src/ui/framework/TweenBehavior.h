#pragma once
#include <memory>
#include <vector>

#include "core/Singletons.h"
#include "ui/framework/AnimationInfo.h"

namespace engine {
class GameObject;
}

namespace OrbitEngine::Tween {

// The runner of panel animations: every frame it advances each running record on its own
// clock (scaled or real time), from the last pushed to the first, and drops the records that
// have arrived where they were going. Looping and ping-pong records run until stopped.
class TweenBehavior : public OrbitEngine::Core::PersistentSingleton<TweenBehavior> {
 public:
  std::vector<std::shared_ptr<AnimationInfo>> runningAnimations;

  // Starts `tween` on `rootObject` in `direction` and runs it from where its normalised time
  // stands. A record already running is restarted in place, not run twice.
  void pushAnimation(const std::shared_ptr<AnimationInfo>& tween, engine::GameObject& rootObject,
                     Direction direction);
  // Takes a record off the runner without any event (an immediate close).
  void stopAnimation(const AnimationInfo& tween);
  bool isRunning(const AnimationInfo& tween) const;

  void update() override;

 private:
  bool finished(const AnimationInfo& a) const;
};

}  // namespace OrbitEngine::Tween
