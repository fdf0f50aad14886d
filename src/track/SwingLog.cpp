/*
 * Exposes the log's collider field after the settings shared by scanning hazards.
 */
#include "track/SwingLog.h"

#include "engine/core/Reflect.h"

void SwingLog::reflect(engine::FieldIO& io) {
  reflectScanning(io);
  engine::field(io, "scanningBoxCollider", scanningBoxCollider);
}
