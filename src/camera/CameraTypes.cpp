#include "camera/CameraTypes.h"

#include "camera/CamerasController.h"
#include "camera/LevelCameraRig.h"

void registerCameraTypes(engine::TypeRegistry& t) {
  t.component<CamerasController>("CamerasController");
  t.component<LevelCameraRig>("LevelCameraRig");
}
