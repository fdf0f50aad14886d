/*
 * Mirrors the state of a group of source objects onto one target's active flag, once a frame.
 */
#include "ui/boxes/ActiveWithAny.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Runner::Core::UI {

void ActiveWithAny::reflect(engine::FieldIO& io) {
  engine::field(io, "target", target);
  engine::field(io, "sources", sources);
}

void ActiveWithAny::lateUpdate() {
  auto* t = target.get();
  if (!t) return;
  bool any = false;
  for (auto& s : sources)
    if (auto* g = s.get(); g && g->activeSelf()) any = true;
  // With an empty list or no live source the target goes off; setActive is called just when the
  // state changes.
  if (t->activeSelf() != any) t->setActive(any);
}

}  // namespace Runner::Core::UI
