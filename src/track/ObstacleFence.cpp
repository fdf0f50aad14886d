/*
 * Exposes the breaking parts and dyingType to reflection; no motion to configure.
 */
#include "track/ObstacleFence.h"

#include "engine/core/Reflect.h"

void ObstacleFence::reflect(engine::FieldIO& io) {
  reflectBreakingParts(io);
  engine::field(io, "dyingType", dyingType);
}
