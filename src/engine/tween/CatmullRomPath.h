#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/TweenTypes.h"

namespace engine::tween {

// A uniform Catmull-Rom spline through its points. An open path repeats its end points as the
// outer control points, so it leaves the first point towards the second and arrives at the last
// from the one before. Positions along the path are by travelled distance (constant speed),
// looked up in a length table of `samplesPerSegment` samples per segment.
class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  explicit CatmullRomPath(std::vector<glm::vec3> points, PathOptions options = {});

  // Point at a fraction of the path's length, 0..1 (clamped; wraps for closed paths).
  glm::vec3 pointAt(float fraction) const;
  // Point at a spline parameter 0..1 spread evenly over the segments (not constant speed).
  glm::vec3 pointAtParameter(float u) const;

  float length() const { return totalLength_; }
  int segmentCount() const;
  const std::vector<glm::vec3>& points() const { return points_; }
  bool closed() const { return options_.closed; }

 private:
  glm::vec3 segmentPoint(int segment, float t) const;
  const glm::vec3& controlPoint(int index) const;
  void buildLengthTable();

  std::vector<glm::vec3> points_;
  PathOptions options_{};
  std::vector<float> cumulative_;  // length travelled at each table sample
  float totalLength_ = 0.0f;
};

}  // namespace engine::tween
