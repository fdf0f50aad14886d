/*
 * Reports its dyingType as fatal damage on contact, without checking for chaos form.
 */
#include "track/PitController.h"

#include "engine/core/Reflect.h"
#include "track/HazardObstacle.h"

void PitController::reflect(engine::FieldIO& io) { engine::field(io, "dyingType", dyingType); }

void PitController::OnPlayerCollided() { ReportFatalDamage(dyingType); }
