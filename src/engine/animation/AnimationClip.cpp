/*
 * Reads and writes clips, repairs their data and maps playback time to clip time. prepare() has to
 * run before a curve is evaluated, because it sorts the keys and fills the slopes that evaluate()
 * passes on. Loading does this through onAfterDeserialize, and reading by reflect() clears
 * prepared_. Code that changes keys or events afterwards has to call prepare() again.
 */
#include "engine/animation/AnimationClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/detail/HermiteCurve.h"

namespace engine::animation {

void CurveKey::reflect(FieldIO& io) {
  field(io, "t", time);
  field(io, "v", value);
  if (io.isReading()) {
    // NaN marks a tangent the content does not give: if x is still NaN after the read, the has
    // flag becomes false and the stored tangent is left alone.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    glm::vec3 in(nan), out(nan);
    field(io, "in", in);
    field(io, "out", out);
    hasIn = !std::isnan(in.x);
    hasOut = !std::isnan(out.x);
    if (hasIn) inTangent = in;
    if (hasOut) outTangent = out;
  } else {
    if (hasIn) field(io, "in", inTangent);
    if (hasOut) field(io, "out", outTangent);
  }
}

void TransformCurve::reflect(FieldIO& io) {
  field(io, "path", path);
  field(io, "property", property);
  field(io, "interpolation", interpolation);
  field(io, "keys", keys);
}

glm::vec3 TransformCurve::evaluate(float t) const {
  return detail::evaluateHermite(keys, inSlopes, outSlopes,
                                 interpolation == CurveInterpolation::Constant, t);
}

void AnimationEventKey::reflect(FieldIO& io) {
  field(io, "time", time);
  field(io, "function", function);
  field(io, "string", arg.text);
  field(io, "int", arg.intValue);
  field(io, "float", arg.floatValue);
  field(io, "enum", arg.enumName);
}

void AnimationClip::reflect(FieldIO& io) {
  field(io, "length", length);
  field(io, "loop", loop);
  field(io, "events", events);
  field(io, "curves", curves);
  if (io.isReading()) prepared_ = false;
}

const std::vector<std::string>& AnimationClip::prepare(bool log) {
  prepared_ = true;
  problems_.clear();
  auto problem = [&](std::string p) {
    if (log) spdlog::error("animation clip \"{}\": {}", name(), p);
    problems_.push_back(std::move(p));
  };
  // The negated comparison also catches NaN, which a plain length <= 0 would let through. Length
  // is repaired first because the event clamping and the slopes below use it.
  if (!(length > 0.f) || !std::isfinite(length)) {
    problem("length must be above 0 (was " + std::to_string(length) + "); using 1 s");
    length = 1.f;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    auto& e = events[i];
    if (e.function.empty()) problem("events[" + std::to_string(i) + "].function is empty");
    if (!(e.time >= 0.f && e.time <= length)) {
      problem("events[" + std::to_string(i) + "].time " + std::to_string(e.time) +
              " lies outside the clip (0.." + std::to_string(length) + "); clamped");
      // In a 2 s clip an event at 2.5 s moves to 2 s; a NaN or infinite time becomes 0.
      e.time = std::isfinite(e.time) ? std::clamp(e.time, 0.f, length) : 0.f;
    }
  }
  // Erased only after the loop, so the indices in the messages match the content's order.
  std::erase_if(events, [](auto& e) { return e.function.empty(); });
  // A stable sort keeps events with equal times in the order the content lists them.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  for (size_t i = 0; i < curves.size(); ++i) {
    auto& c = curves[i];
    if (c.keys.empty())
      problem("curves[" + std::to_string(i) + "] (\"" + c.path + "\") has no keys; ignored");
    std::stable_sort(c.keys.begin(), c.keys.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    detail::computeSlopes(c.keys, c.interpolation == CurveInterpolation::Linear, loop, length,
                          c.inSlopes, c.outSlopes);
  }
  std::erase_if(curves, [](auto& c) { return c.keys.empty(); });
  return problems_;
}

double AnimationClip::localTime(double t) const {
  const double len = length;
  if (!loop) return std::clamp(t, 0.0, len);
  // fmod keeps the sign: with length 2, -0.5 stays -0.5 and the next line makes it 1.5. A time
  // equal to the length wraps to 0.
  double r = std::fmod(t, len);
  if (r < 0.0) r += len;
  return r;
}

}  // namespace engine::animation
