/*
 * Wobbles a transform's local scale by swapping one added offset for the next on each tick.
 * applied_ holds the offset now in the scale, so the base scale need not be stored. play() picks
 * the transform, and the offset returns to zero at the full length or on stop().
 */
#include "engine/feedback/ScalePunchFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::feedback {

void ScalePunchFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "target", target);
  field(io, "punch", punch);
  field(io, "duration", length);
  field(io, "oscillations", oscillations);
}

glm::vec3 ScalePunchFeedback::offsetAt(float t) const {
  // Written as a negated comparison so a NaN length is caught too; it also keeps the division
  // below from dividing by zero.
  if (!(length > 0.f) || t >= length || t <= 0.f) return glm::vec3(0.f);
  const float u = t / length;
  const float decay = (1.f - u) * (1.f - u);
  // With punch 0.2, length 0.3 and 1.5 oscillations, t = 0.05 gives u = 1/6, a sine of 1 and a
  // decay of about 0.69, so about 0.14 is added.
  return punch * (std::sin(2.f * 3.14159265f * oscillations * u) * decay);
}

void ScalePunchFeedback::setOffset(const glm::vec3& offset) {
  Transform* t = applyingTo_.get();
  if (!t) {
    applied_ = glm::vec3(0.f);
    return;
  }
  t->setLocalScale(t->localScale() - applied_ + offset);
  applied_ = offset;
}

void ScalePunchFeedback::play(FeedbackContext& ctx) {
  // Has to run while applyingTo_ still names the old transform, or its offset would stay in that
  // scale.
  setOffset(glm::vec3(0.f));  // a punch still running on the previous target
  GameObject* obj = target ? target.get() : &ctx.owner;
  applyingTo_ = obj->transformRef();
  applied_ = glm::vec3(0.f);
}

void ScalePunchFeedback::tick(FeedbackContext&, float t) { setOffset(offsetAt(t)); }

void ScalePunchFeedback::stop(FeedbackContext&) {
  setOffset(glm::vec3(0.f));
  applyingTo_.reset();
}

}  // namespace engine::feedback
