/*
 * Exchanges the shared breaking parts first, then the separate death types for head and body.
 */
#include "track/HorizontalHammer.h"

#include "engine/core/Reflect.h"

void HorizontalHammer::reflect(engine::FieldIO& io) {
  reflectBreakingParts(io);
  engine::field(io, "dyingTypeOnTouchingHead", dyingTypeOnTouchingHead);
  engine::field(io, "dyingTypeOnTouchingBody", dyingTypeOnTouchingBody);
}
