#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() {
  // A component freed without being destroyed (a scene that failed half-way through being
  // built) must still leave the update list.
  if (updateSlot_ >= 0 && engine_) engine_->unregisterComponent(*this);
}

void Component::relist() {
  if (engine_) engine_->relist(*this);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    relist();
    onEnable();
    if (!started_) Engine::get().queueStart(*this);
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    relist();
    onDisable();
  }
}

CoroutineHandle Component::startCoroutine(Coroutine routine) {
  // As engines do: an inactive object cannot start a sequence.
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
  return Engine::get().coroutines().start(std::move(routine), this);
}

void Component::stopCoroutine(const CoroutineHandle& h) { Engine::get().coroutines().stop(h); }
void Component::stopAllCoroutines() {
  if (auto* e = Engine::current()) e->coroutines().stopAllOf(this);
}

}  // namespace engine
