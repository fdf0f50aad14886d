/*
 * Picks a random birth position and direction for one particle, in the emitter's space. sample
 * first draws both from the chosen shape, then blends in a random direction, then turns the result
 * by rotation and last adds position. The order matters, because rotation must turn the shape
 * about its own origin without swinging the offset.
 */
#include "engine/particles/ParticleShape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Slices of equal height on a sphere have equal area, so an even z and an even angle give even
// directions with no crowding at the poles.
glm::vec3 randomUnitVector(Random& r) {
  const float z = r.range(-1.f, 1.f);
  const float a = r.range(0.f, glm::two_pi<float>());
  const float s = std::sqrt(std::max(0.f, 1.f - z * z));
  return {s * std::cos(a), s * std::sin(a), z};
}

// A radius fraction whose points spread evenly over a disc (power 2) or ball (power 3),
// kept to the outer `thickness` of it.
float radialFraction(Random& r, float thickness, float power) {
  thickness = std::clamp(thickness, 0.f, 1.f);
  const float inner = 1.f - thickness;
  // With thickness 0.5 and power 2, lo is 0.25; draws from 0.25 to 1 have roots from 0.5 to 1, so
  // the points fill the outer half of the radius evenly by area.
  const float lo = std::pow(inner, power);
  return std::pow(r.range(lo, 1.f), 1.f / power);
}

}  // namespace

ParticleShape::Sample ParticleShape::sample(Random& r) const {
  Sample s{glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f)};
  switch (type) {
    case ParticleShapeType::Point:
      break;
    case ParticleShapeType::Sphere: {
      const glm::vec3 dir = randomUnitVector(r);
      s.position = dir * (std::max(0.f, radius) * radialFraction(r, radiusThickness, 3.f));
      s.direction = dir;
      break;
    }
    case ParticleShapeType::Cone: {
      const float a = r.range(0.f, glm::two_pi<float>());
      const glm::vec2 around{std::cos(a), std::sin(a)};
      const float half = glm::radians(std::clamp(angle, 0.f, 90.f));
      if (radius > 0.f) {
        const float f = radialFraction(r, radiusThickness, 2.f);
        s.position = glm::vec3(around * (radius * f), 0.f);
        const float tilt = half * f;  // straight up at the centre, `angle` at the rim
        s.direction = {around.x * std::sin(tilt), around.y * std::sin(tilt), std::cos(tilt)};
      } else {
        // Uniform over the cap of the cone.
        const float z = r.range(std::cos(half), 1.f);
        const float sz = std::sqrt(std::max(0.f, 1.f - z * z));
        s.direction = {around.x * sz, around.y * sz, z};
      }
      break;
    }
    case ParticleShapeType::Box:
      s.position = {r.range(-0.5f, 0.5f) * boxSize.x, r.range(-0.5f, 0.5f) * boxSize.y,
                    r.range(-0.5f, 0.5f) * boxSize.z};
      break;
  }
  if (randomDirectionAmount > 0.f) {
    const glm::vec3 mixed =
        glm::mix(s.direction, randomUnitVector(r), std::clamp(randomDirectionAmount, 0.f, 1.f));
    const float len = glm::length(mixed);
    // At an amount of 0.5 two opposite directions cancel to length 0, which cannot be normalised,
    // so a fresh random one is used.
    s.direction = len > 1e-6f ? mixed / len : randomUnitVector(r);
  }
  if (rotation != glm::vec3(0.f)) {
    const glm::quat q = eulerToQuat(rotation);
    s.position = q * s.position;
    s.direction = q * s.direction;
  }
  s.position += position;
  return s;
}

void ParticleShape::reflect(FieldIO& io) {
  field(io, "type", type);
  field(io, "radius", radius);
  field(io, "radiusThickness", radiusThickness);
  field(io, "angle", angle);
  field(io, "boxSize", boxSize);
  field(io, "position", position);
  field(io, "rotation", rotation);
  field(io, "randomDirectionAmount", randomDirectionAmount);
}

}  // namespace engine
