/*
 * Flashes a material property and brings it back: play() records the present values and writes the
 * flash value, tick() leaves it for the hold time and then blends toward the restore value, and
 * stop() goes there at once. They share touched_, which is filled at play and emptied by
 * restore(), so an empty list means there is nothing to undo.
 */
#include "engine/feedback/MaterialFlashFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/MaterialTarget.h"

namespace engine::feedback {

void MaterialFlashFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "target", target);
  field(io, "targets", targets);
  field(io, "includeChildren", includeChildren);
  field(io, "property", property);
  field(io, "duration", hold);
  field(io, "fadeOut", fadeOut);
  // NaN stands for a field that was not given, so a restoreValue of 0 still counts as given.
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  if (io.isReading()) {
    glm::vec4 c(nan), rc(nan);
    float rv = nan;
    field(io, "value", value);
    field(io, "color", c);
    field(io, "restoreValue", rv);
    field(io, "restoreColor", rc);
    isColor = !std::isnan(c.x);
    if (isColor) color = c;
    hasRestore = !std::isnan(rv) || !std::isnan(rc.x);
    if (!std::isnan(rv)) restoreValue = rv;
    if (!std::isnan(rc.x)) restoreColor = rc;
  } else {
    if (isColor)
      field(io, "color", color);
    else
      field(io, "value", value);
    if (hasRestore && isColor)
      field(io, "restoreColor", restoreColor);
    else if (hasRestore)
      field(io, "restoreValue", restoreValue);
  }
}

void MaterialFlashFeedback::setAll(float w) {
  for (auto& t : touched_) {
    // A null reference casts to null, so a target that no longer resolves is skipped.
    auto* m = dynamic_cast<IMaterialTarget*>(t.target.get());
    if (!m) continue;
    if (isColor) {
      const glm::vec4 to = hasRestore ? restoreColor : t.beforeColor;
      m->setMaterialVector(property, color + (to - color) * w);
    } else {
      const float to = hasRestore ? restoreValue : t.before;
      // With value 0.6 and a restore value of 0, w = 0.25 writes 0.45.
      m->setMaterialFloat(property, value + (to - value) * w);
    }
  }
}

void MaterialFlashFeedback::restore() {
  setAll(1.f);
  touched_.clear();
}

void MaterialFlashFeedback::touch(GameObject& obj) {
  const auto components =
      includeChildren ? obj.getComponentsInChildren<Component>() : obj.getComponents<Component>();
  for (auto* c : components) {
    auto* m = dynamic_cast<IMaterialTarget*>(c);
    if (!m) continue;
    Touched t{c->ref<Component>(), 0.f, glm::vec4(0.f)};
    if (isColor)
      t.beforeColor = m->materialVector(property).value_or(glm::vec4(0.f));
    else
      t.before = m->materialFloat(property).value_or(0.f);
    // Nothing is written until the whole list is recorded, so an object reached twice, say as a
    // target and as another target's child, has its true earlier value in both entries.
    touched_.push_back(t);
  }
}

void MaterialFlashFeedback::play(FeedbackContext& ctx) {
  // Must come before touch(), which would otherwise record the flash value as the value to return
  // to.
  restore();  // a flash still running
  if (!targets.empty()) {
    for (auto& t : targets)
      if (auto* obj = t.get()) touch(*obj);
  } else {
    touch(target ? *target.get() : ctx.owner);
  }
  setAll(0.f);
}

void MaterialFlashFeedback::tick(FeedbackContext&, float t) {
  if (touched_.empty() || t < hold) return;
  // The player's last tick passes duration(), which is this same sum, so a flash that runs its
  // full time ends in restore().
  if (t >= hold + fadeOut) {
    restore();
    return;
  }
  // A hold of 0.3 and a fadeOut of 0.2 give w = 0.5 at t = 0.4, halfway back.
  setAll(fadeOut > 0.f ? (t - hold) / fadeOut : 1.f);
}

void MaterialFlashFeedback::stop(FeedbackContext&) { restore(); }

}  // namespace engine::feedback
