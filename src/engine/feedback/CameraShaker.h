#pragma once
#include <string>

namespace engine::feedback {

struct CameraShake {
  std::string camera;  // which camera to shake; empty: the shaker's usual one
  float intensity = 1.f;
  float frequency = 1.f;
  float duration = 0.2f;  // seconds
};

// Shakes cameras for feedback sequences; the camera director implements it and registers
// itself with FeedbackServices.
class ICameraShaker {
 public:
  virtual ~ICameraShaker() = default;
  virtual void shake(const CameraShake& request) = 0;
};

}  // namespace engine::feedback
