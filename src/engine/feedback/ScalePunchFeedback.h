#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// {"kind": "ScalePunch", "target": {"object": "Model"}, "punch": [0.2, 0.2, 0.2], "duration": 0.3,
//  "oscillations": 1.5}
// Adds a decaying wobble of `punch` to the target's local scale (the player's own object when no
// target is given) and takes it all back at the end. The wobble is added on top of the scale, so
// a scale changed meanwhile by something else is kept.
class ScalePunchFeedback : public FeedbackElement {
 public:
  Ref<GameObject> target;
  glm::vec3 punch{0.2f};
  float length = 0.3f;  // "duration"
  float oscillations = 1.5f;

  void reflect(FieldIO& io) override;
  float duration() const override { return length; }
  void play(FeedbackContext& ctx) override;
  void tick(FeedbackContext& ctx, float t) override;
  void stop(FeedbackContext& ctx) override;

  // The offset added at t seconds into the punch.
  glm::vec3 offsetAt(float t) const;

 private:
  void setOffset(const glm::vec3& offset);
  Ref<Transform> applyingTo_;
  glm::vec3 applied_{0.f};
};

}  // namespace engine::feedback
