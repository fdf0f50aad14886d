/*
 * Turns a list of points into a smooth curve that can be walked at constant speed. The constructor
 * adjusts the options, then samples the spline once into a running table of lengths. pointAt()
 * searches that table to turn a travelled fraction into a spline parameter, and pointAtParameter()
 * turns the parameter into a segment and a local t. Nothing here rebuilds the table later, so
 * points and options must be final before it is built.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::tween {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, PathOptions options)
    : points_(std::move(points)), options_(options) {
  // At least one sample per segment keeps the sample count above zero, since the table code
  // divides by it.
  options_.samplesPerSegment = std::max(1, options_.samplesPerSegment);
  if (points_.size() < 3) options_.closed = false;  // a loop needs at least a triangle
  buildLengthTable();
}

int CatmullRomPath::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return options_.closed ? n : n - 1;
}

const glm::vec3& CatmullRomPath::controlPoint(int index) const {
  const int n = static_cast<int>(points_.size());
  // The remainder of a negative index is negative in C++, so n is added before the second one:
  // with 5 points, index -1 gives -1, then 4, the last point.
  if (options_.closed) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
  return points_[static_cast<std::size_t>(std::clamp(index, 0, n - 1))];
}

glm::vec3 CatmullRomPath::segmentPoint(int segment, float t) const {
  const glm::vec3& p0 = controlPoint(segment - 1);
  const glm::vec3& p1 = controlPoint(segment);
  const glm::vec3& p2 = controlPoint(segment + 1);
  const glm::vec3& p3 = controlPoint(segment + 2);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::pointAtParameter(float u) const {
  if (points_.empty()) return glm::vec3(0.0f);
  const int segments = segmentCount();
  if (segments == 0) return points_.front();
  if (!(u > 0.0f)) return controlPoint(0);  // the spline meets its points exactly
  // On a closed path this index wraps round to the first point; on an open one it is the last
  // point.
  if (u >= 1.0f) return controlPoint(segments);
  const float x = u * static_cast<float>(segments);
  // Rounding can lift x to the segment count even though u is below 1; the cap keeps such a value
  // at the end of the last segment.
  const int segment = std::min(static_cast<int>(x), segments - 1);
  return segmentPoint(segment, x - static_cast<float>(segment));
}

void CatmullRomPath::buildLengthTable() {
  const int segments = segmentCount();
  cumulative_.clear();
  totalLength_ = 0.0f;
  if (segments == 0) return;
  const int samples = segments * options_.samplesPerSegment;
  cumulative_.reserve(static_cast<std::size_t>(samples) + 1);
  cumulative_.push_back(0.0f);
  glm::vec3 previous = pointAtParameter(0.0f);
  for (int i = 1; i <= samples; ++i) {
    const glm::vec3 p = pointAtParameter(static_cast<float>(i) / static_cast<float>(samples));
    // Straight chords stand in for arc length, so the total comes out slightly short on bends and
    // more samples bring it closer.
    totalLength_ += glm::length(p - previous);
    cumulative_.push_back(totalLength_);
    previous = p;
  }
}

glm::vec3 CatmullRomPath::pointAt(float fraction) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (cumulative_.size() < 2 || !(totalLength_ > 0.0f)) return points_.front();
  if (options_.closed) {
    // Keeps only the part within one lap: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    fraction -= std::floor(fraction);
  } else {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
  }
  // NaN passes through both branches above, and an infinite fraction on a closed path turns into
  // NaN there, so the check has to come after them.
  if (std::isnan(fraction)) fraction = 0.0f;
  const float distance = fraction * totalLength_;
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
  if (it == cumulative_.begin()) return pointAtParameter(0.0f);
  if (it == cumulative_.end()) return pointAtParameter(1.0f);
  const auto i = static_cast<std::size_t>(it - cumulative_.begin());
  const float before = cumulative_[i - 1];
  const float span = cumulative_[i] - before;
  // Example with table 0, 2, 6 and distance 3: i is 2, before is 2, span is 4 and local is 0.25,
  // so the parameter is (1 + 0.25) / 2 = 0.625.
  const float local = span > 0.0f ? (distance - before) / span : 0.0f;
  const float samples = static_cast<float>(cumulative_.size() - 1);
  return pointAtParameter((static_cast<float>(i - 1) + local) / samples);
}

}  // namespace engine::tween
