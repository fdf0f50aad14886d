/*
 * Decides which blend applies between two cameras and how far it has come. findBlend picks a
 * definition by camera names, and its weightAt turns elapsed seconds into the share of the
 * incoming camera, for most styles through one cubic whose end slopes give the shape.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

namespace engine::camera {

namespace {
// A cubic from 0 to 1 leaving with slope s0 and arriving with slope s1.
float hermite(float t, float s0, float s1) {
  const float t2 = t * t, t3 = t2 * t;
  return (t3 - 2.f * t2 + t) * s0 + (-2.f * t3 + 3.f * t2) + (t3 - t2) * s1;
}
}  // namespace

float CameraBlendDefinition::weightAt(float elapsed) const {
  // Past this line time is above 0, so the division below is sound.
  if (isCut() || elapsed >= time) return 1.f;
  // With time 2 and 0.5 seconds elapsed, t is 0.25: Linear gives 0.25, HardIn 0.0625, HardOut
  // 0.4375 and EaseInOut 0.15625.
  const float t = std::clamp(elapsed / time, 0.f, 1.f);
  switch (style) {
    case CameraBlendStyle::Linear:
      return t;
    case CameraBlendStyle::EaseIn:
      return hermite(t, 1.f, 0.f);
    case CameraBlendStyle::EaseOut:
      return hermite(t, 0.f, 1.f);
    case CameraBlendStyle::HardIn:
      return hermite(t, 0.f, 2.f);  // t^2
    case CameraBlendStyle::HardOut:
      return hermite(t, 2.f, 0.f);  // 1 - (1 - t)^2
    case CameraBlendStyle::Custom: {
      const auto& c = customCurve.curve;
      if (c.keys().size() < 2 || c.endTime() <= c.startTime()) break;
      // Keys from 1 to 3 at t = 0.25 are read at 1.5. The result is clamped, so a curve that
      // overshoots cannot push the weight out of range.
      const float x = c.startTime() + t * (c.endTime() - c.startTime());
      return std::clamp(c.evaluate(x), 0.f, 1.f);
    }
    case CameraBlendStyle::Cut:
    case CameraBlendStyle::EaseInOut:
      break;
  }
  return hermite(t, 0.f, 0.f);  // smooth step
}

void CameraBlendDefinition::reflect(FieldIO& io) {
  field(io, "style", style);
  field(io, "time", time);
  field(io, "customCurve", customCurve);
}

void CameraBlendEntry::reflect(FieldIO& io) {
  field(io, "from", from);
  field(io, "to", to);
  // Uses the same io, so the blend's fields sit beside "from" and "to" and not in a nested object.
  blend.reflect(io);
}

const CameraBlendDefinition& findBlend(std::span<const CameraBlendEntry> entries,
                                       const CameraBlendDefinition& fallback, std::string_view from,
                                       std::string_view to) {
  const CameraBlendDefinition* anyToMe = nullptr;
  const CameraBlendDefinition* meToAny = nullptr;
  for (const auto& e : entries) {
    const bool fromMatches = e.from == from;
    const bool toMatches = e.to == to;
    // Only an exact pair ends the search early; wildcard matches wait, so an exact entry further
    // down the list still wins.
    if (fromMatches && toMatches) return e.blend;
    if (!anyToMe && toMatches && e.from == kAnyCamera) anyToMe = &e.blend;
    if (!meToAny && fromMatches && e.to == kAnyCamera) meToAny = &e.blend;
  }
  if (anyToMe) return *anyToMe;
  if (meToAny) return *meToAny;
  return fallback;
}

}  // namespace engine::camera
