#pragma once
#include <cstdint>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::camera {

class VirtualCamera;

// The enabled virtual cameras of one engine (an engine service). Cameras join when enabled and
// leave when disabled, so picking the live one walks no hierarchy.
class VirtualCameraRegistry {
 public:
  static VirtualCameraRegistry& of(Engine& e);

  void add(VirtualCamera& camera);  // stamps its activation order
  void remove(VirtualCamera& camera);
  // The highest priority; among equals, the most recently enabled. None when there is none.
  VirtualCamera* highestPriority() const;
  const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
  // A fresh number for each evaluation pass of a brain (a camera is evaluated once per pass).
  uint64_t nextPass() { return ++pass_; }

 private:
  std::vector<VirtualCamera*> cameras_;
  uint64_t lastActivation_ = 0;
  uint64_t pass_ = 0;
};

}  // namespace engine::camera
