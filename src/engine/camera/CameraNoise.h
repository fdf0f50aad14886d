#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine::camera {

class VirtualCamera;

// Hand-held wobble and shakes of the virtual camera on the same object: a smooth signal per
// axis of position and rotation, scaled by `amplitudeGain` and sped up by `frequencyGain`
// (shakes set both). Each axis never leaves amplitudeGain x its amplitude. Content:
//   {"type": "CameraNoise", "amplitudeGain": 0, "frequencyGain": 1,
//    "positionAmplitude": [0.03, 0.03, 0], "rotationAmplitude": [0.3, 0.3, 0.15],
//    "frequency": 1, "seed": 0}
class CameraNoise : public Component {
 public:
  float amplitudeGain = 1.f;
  float frequencyGain = 1.f;
  glm::vec3 positionAmplitude{0.03f, 0.03f, 0.f};  // units at gain 1, camera axes
  glm::vec3 rotationAmplitude{0.3f, 0.3f, 0.15f};  // degrees at gain 1 (pitch, yaw, roll)
  float frequency = 1.f;                           // cycles per second at gain 1
  int seed = 0;                                    // cameras with different seeds move apart

  // Moves the signal on by dt seconds at the current frequency gain (the virtual camera calls
  // this each time it is evaluated).
  void advance(float dt);
  // The offsets now: position in the camera's own axes, rotation in degrees.
  glm::vec3 positionOffset() const;
  glm::vec3 rotationOffset() const;
  // Signal time, in cycles.
  float phase() const { return phase_; }

  void reflect(FieldIO& io) override;
  void awake() override;

 private:
  float channel(int index) const;  // -1..1
  float phase_ = 0.f;
};

}  // namespace engine::camera
