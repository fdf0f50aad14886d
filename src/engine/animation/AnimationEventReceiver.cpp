/*
 * Keeps one handler per name and runs the one whose name matches an incoming animation event.
 */
#include "engine/animation/AnimationEventReceiver.h"

#include <algorithm>

namespace engine::animation {

void AnimationEventHandlers::on(std::string name, Handler handler) {
  for (auto& [n, h] : handlers_)
    if (n == name) {
      h = std::move(handler);
      return;
    }
  handlers_.emplace_back(std::move(name), std::move(handler));
}

void AnimationEventHandlers::off(std::string_view name) {
  std::erase_if(handlers_, [&](auto& e) { return e.first == name; });
}

bool AnimationEventHandlers::handles(std::string_view name) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](auto& e) { return e.first == name; });
}

bool AnimationEventHandlers::onAnimationEvent(std::string_view name, const AnimationEventArg& arg) {
  for (auto& [n, h] : handlers_) {
    if (n != name) continue;
    // Copy: the handler may replace or remove itself.
    Handler run = h;
    // Nothing in the list is touched after this call, since the handler may have changed handlers_
    // and invalidated the loop's iterators.
    if (run) run(arg);
    // An entry with an empty handler still counts as handled.
    return true;
  }
  return false;
}

}  // namespace engine::animation
