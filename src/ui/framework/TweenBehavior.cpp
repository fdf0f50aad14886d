#include "ui/framework/TweenBehavior.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace OrbitEngine::Tween {

void TweenBehavior::pushAnimation(const std::shared_ptr<AnimationInfo>& tween,
                                  engine::GameObject& rootObject, Direction direction) {
  if (!tween) return;
  tween->start(rootObject, direction);
  // Appending the same record twice would advance it twice per frame.
  if (!isRunning(*tween)) runningAnimations.push_back(tween);
}

void TweenBehavior::stopAnimation(const AnimationInfo& tween) {
  std::erase_if(runningAnimations, [&](const auto& r) { return r.get() == &tween; });
}

bool TweenBehavior::isRunning(const AnimationInfo& tween) const {
  return std::any_of(runningAnimations.begin(), runningAnimations.end(),
                     [&](const auto& r) { return r.get() == &tween; });
}

bool TweenBehavior::finished(const AnimationInfo& a) const {
  // A record whose object is gone animates nothing and its events concern no one any more; a
  // stopped record never moves again. A looping record that lands exactly on its end in a frame
  // keeps running.
  if (!a.root() || !a.enabled) return true;
  return a.wrapMode != WrapMode::Loop && a.arrivedInItsDirection();
}

void TweenBehavior::update() {
  if (runningAnimations.empty()) return;
  const auto& clock = engine::Engine::get().time();
  // Events may push or stop records while we go: walk a snapshot and check each is still on.
  const auto snapshot = runningAnimations;
  for (size_t i = snapshot.size(); i-- > 0;) {
    const auto& record = snapshot[i];
    if (!isRunning(*record)) continue;
    if (record->root()) {
      record->advance(record->timeMode == TimeMode::Unscaled ? clock.unscaledDeltaTime()
                                                             : clock.deltaTime());
    }
    if (finished(*record)) stopAnimation(*record);
  }
}

}  // namespace OrbitEngine::Tween
