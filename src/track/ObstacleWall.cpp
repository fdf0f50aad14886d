/*
 * Exposes the breaking parts and dyingType to reflection; no motion to configure.
 */
#include "track/ObstacleWall.h"

#include "engine/core/Reflect.h"

void ObstacleWall::reflect(engine::FieldIO& io) {
  reflectBreakingParts(io);
  engine::field(io, "dyingType", dyingType);
}
