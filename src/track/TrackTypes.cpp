#include "track/TrackTypes.h"

#include "track/PitController.h"

void registerTrackTypes(engine::TypeRegistry& t) {
  t.component<PitController>("PitController");
  t.component<PitTriggerer>("PitTriggerer");
}
