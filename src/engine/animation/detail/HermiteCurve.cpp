/*
 * Computes key slopes for three-channel curves and evaluates the curves from them. computeSlopes()
 * runs first and fills two arrays parallel to the keys; evaluateHermite() then reads the out slope
 * of the key before t and the in slope of the key after it. Both need the keys sorted by time.
 */
#include "engine/animation/detail/HermiteCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"

namespace engine::animation::detail {
namespace {
// The smooth slope at a key from the slopes of the segments either side of it, per channel: flat
// at a peak, a dip or a plateau, and never steep enough to overshoot a neighbour.
glm::vec3 clampedSlope(const glm::vec3& before, const glm::vec3& after, float dtBefore,
                       float dtAfter) {
  glm::vec3 out(0.f);
  for (int c = 0; c < 3; ++c) {
    const float a = before[c], b = after[c];
    // Opposite signs mean a peak or dip and a zero means a plateau, so the slope stays flat.
    // Passing this test also means both time steps are above zero, as secant() gives 0 otherwise.
    if (a * b <= 0.f) continue;
    const float s = (a * dtBefore + b * dtAfter) / (dtBefore + dtAfter);
    // With slopes 1 and 9 over equal times the mean is 5, but the limit of 3 times the smaller one
    // brings it down to 3.
    const float limit = 3.f * std::min(std::abs(a), std::abs(b));
    out[c] = std::clamp(s, -limit, limit);
  }
  return out;
}
}  // namespace

void computeSlopes(const std::vector<CurveKey>& keys, bool linear, bool loop, float clipLength,
                   std::vector<glm::vec3>& in, std::vector<glm::vec3>& out) {
  const size_t n = keys.size();
  in.assign(n, glm::vec3(0.f));
  out.assign(n, glm::vec3(0.f));
  if (n < 2) return;
  auto secant = [&](size_t a, size_t b) {
    const float dt = keys[b].time - keys[a].time;
    // Keys at practically the same time would divide by zero; they count as flat.
    return dt > 1e-6f ? (keys[b].value - keys[a].value) / dt : glm::vec3(0.f);
  };
  for (size_t i = 0; i < n; ++i) {
    if (linear) {
      in[i] = i > 0 ? secant(i - 1, i) : glm::vec3(0.f);
      out[i] = i + 1 < n ? secant(i, i + 1) : glm::vec3(0.f);
    } else if (i > 0 && i + 1 < n) {
      in[i] = out[i] =
          clampedSlope(secant(i - 1, i), secant(i, i + 1), keys[i].time - keys[i - 1].time,
                       keys[i + 1].time - keys[i].time);
    }
  }
  if (!linear && loop) {
    const auto& first = keys.front();
    const auto& last = keys.back();
    const bool spans = std::abs(first.time) < 1e-4f && std::abs(last.time - clipLength) < 1e-4f;
    const bool closes =
        glm::all(glm::lessThan(glm::abs(first.value - last.value), glm::vec3(1e-4f)));
    if (spans && closes && n > 2) {
      // The first and last key are one point of the loop, so its neighbours are the second-to-last
      // key and the second one. Sharing the slope avoids a kink at the wrap.
      const glm::vec3 s = clampedSlope(secant(n - 2, n - 1), secant(0, 1),
                                       last.time - keys[n - 2].time, keys[1].time - first.time);
      out[0] = in[0] = s;
      in[n - 1] = out[n - 1] = s;
    }
  }
  // Comes last so that explicit tangents override computed and loop slopes.
  for (size_t i = 0; i < n; ++i) {
    if (keys[i].hasIn) in[i] = keys[i].inTangent;
    if (keys[i].hasOut) out[i] = keys[i].outTangent;
  }
}

glm::vec3 evaluateHermite(const std::vector<CurveKey>& keys, const std::vector<glm::vec3>& in,
                          const std::vector<glm::vec3>& out, bool constant, float t) {
  if (keys.empty()) return glm::vec3(0.f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The clamps above leave t strictly inside the range, so the search finds neither the first key
  // nor the end and i1 - 1 is valid.
  const auto it = std::upper_bound(keys.begin(), keys.end(), t,
                                   [](float x, const CurveKey& k) { return x < k.time; });
  const size_t i1 = size_t(it - keys.begin());
  const size_t i0 = i1 - 1;
  const CurveKey& a = keys[i0];
  const CurveKey& b = keys[i1];
  if (constant) return a.value;
  const float dt = b.time - a.time;
  if (dt <= 1e-6f) return b.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Slopes are per unit of time while s runs 0 to 1, hence the factor dt below. Between values 0
  // and 10 with flat slopes, s = 0.25 gives h01 = 0.15625 and a result of 1.5625.
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  const glm::vec3 m0 = i0 < out.size() ? out[i0] : glm::vec3(0.f);
  const glm::vec3 m1 = i1 < in.size() ? in[i1] : glm::vec3(0.f);
  return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

}  // namespace engine::animation::detail
