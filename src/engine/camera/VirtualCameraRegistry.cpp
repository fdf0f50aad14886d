/*
 * Lists the enabled cameras and picks the live one by a linear scan. The pointers are not owned,
 * so a camera must be removed before it is freed.
 */
#include "engine/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace engine::camera {

VirtualCameraRegistry& VirtualCameraRegistry::of(Engine& e) {
  return e.service<VirtualCameraRegistry>();
}

void VirtualCameraRegistry::add(VirtualCamera& camera) {
  // Adding a listed camera again only renews its stamp, which puts it ahead of its equals.
  camera.activation_ = ++lastActivation_;
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}

void VirtualCameraRegistry::remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

VirtualCamera* VirtualCameraRegistry::highestPriority() const {
  VirtualCamera* best = nullptr;
  for (auto* c : cameras_) {
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activation_ > best->activation_))
      best = c;
  }
  return best;
}

}  // namespace engine::camera
