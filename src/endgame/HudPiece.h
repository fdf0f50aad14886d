#pragma once
// A level's own piece of the HUD (the fighting canvas, the high striker's meter).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The piece takes the HUD's slot unless the HUD holds a piece of its own (persistent); a
// previous level's piece, gone or going with its scene, gives way.
inline void OfferToHud(engine::Ref<engine::Component>& slot, engine::Component& self) {
  auto* held = slot.get();
  if (held && held != &self && held->gameObject().isPersistent()) return;
  slot = self.ref();
}
