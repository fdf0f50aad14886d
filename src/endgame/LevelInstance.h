#pragma once
// Level components reached from elsewhere without a static of their own.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// Where the level's one-of-a-kind endgame components (the gate groups, the card thrower) keep
// the reference their Instance() hands out: in the running engine, not in a static. The most
// recently created one wins; it reads as none once its level is unloaded.
template <class T>
struct LevelInstanceSlot {
  engine::Ref<T> instance;
};

template <class T>
T* LevelInstance() {
  auto* e = engine::Engine::current();
  return e ? e->service<LevelInstanceSlot<T>>().instance.get() : nullptr;
}

template <class T>
void RegisterLevelInstance(T& self) {
  if (auto* e = engine::Engine::current())
    e->service<LevelInstanceSlot<T>>().instance = self.template ref<T>();
}

// A level's own piece of the HUD (the fighting canvas, the high striker's meter) takes the HUD's
// slot unless the HUD holds a piece of its own (persistent); a previous level's piece, gone or
// going with its scene, gives way.
inline void OfferToHud(engine::Ref<engine::Component>& slot, engine::Component& self) {
  auto* held = slot.get();
  if (held && held != &self && held->gameObject().isPersistent()) return;
  slot = self.ref();
}
