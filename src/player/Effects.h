#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Particle effects are scene objects for now: playing one shows it (restarting it when it was
// already shown), stopping one hides it. A missing effect is skipped.
inline void PlayEffect(const engine::Ref<engine::GameObject>& fx) {
  if (auto* o = fx.get()) {
    o->setActive(false);
    o->setActive(true);
  }
}
inline void StopEffect(const engine::Ref<engine::GameObject>& fx) {
  if (auto* o = fx.get()) o->setActive(false);
}
inline void SetEffectActive(const engine::Ref<engine::GameObject>& fx, bool active) {
  if (auto* o = fx.get()) o->setActive(active);
}
