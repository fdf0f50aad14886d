/*
 * Ties the content name of the camera controller to its component.
 */
#include "camera/CameraTypes.h"

#include "camera/CamerasController.h"

void registerCameraTypes(engine::TypeRegistry& t) {
  t.component<CamerasController>("CamerasController");
}
