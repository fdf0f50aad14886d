/*
 * Switches the listed objects off at start and on again at the tap event, which it hears only
 * while enabled.
 */
#include "track/ObjectsCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

void ObjectsCover::reflect(engine::FieldIO& io) {
  engine::field(io, "obj", obj);
  engine::field(io, "onTapToPlay", onTapToPlay);
}

void ObjectsCover::start() { show(false); }

void ObjectsCover::onEnable() {
  if (onTapToPlay) onTapToPlay->AddListener(this, &ObjectsCover::OnTapToPlay);
}

void ObjectsCover::onDisable() {
  if (onTapToPlay) onTapToPlay->RemoveListener(this, &ObjectsCover::OnTapToPlay);
}

void ObjectsCover::OnTapToPlay() { show(true); }

void ObjectsCover::show(bool on) {
  // Entries that are unset or whose object is gone are skipped.
  for (auto& o : obj)
    if (auto* g = o.get()) g->setActive(on);
}
