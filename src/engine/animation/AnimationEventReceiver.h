#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventArg.h"

namespace engine::animation {

// Implemented by components that take animation events. The animator (or legacy clip player)
// offers each event to the enabled components of its own object in order; the first one that
// returns true has handled it.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) = 0;
};

// A receiver with a table of named handlers, registered in awake():
//   struct Striker : engine::Component, engine::animation::AnimationEventHandlers {
//     void awake() override { on("OnAttacked3", [this](const AnimationEventArg& a) { ... }); }
//   };
class AnimationEventHandlers : public IAnimationEventReceiver {
 public:
  using Handler = std::function<void(const AnimationEventArg&)>;

  // Replaces a handler of the same name.
  void on(std::string name, Handler handler);
  void off(std::string_view name);
  bool handles(std::string_view name) const;
  bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) override;

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine::animation
