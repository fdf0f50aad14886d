/*
 * Raises its channel once, at the start step; with none set, nothing happens.
 */
#include "flow/FirstTimeSceneLoading.h"

void FirstTimeSceneLoading::reflect(engine::FieldIO& io) {
  engine::field(io, "onSceneLoading", onSceneLoading);
}

void FirstTimeSceneLoading::start() {
  if (onSceneLoading) onSceneLoading->Raise();
}
