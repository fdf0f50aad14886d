#pragma once
#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {

class Random;

// Where particles are born and which way they start, in the emitter's own space.
//   Point:  at the shape's position, flying along +Z.
//   Sphere: inside a sphere of `radius` (on its surface when radiusThickness is 0), flying out.
//   Cone:   from a disc of `radius` at the base, flying along +Z spread out to `angle` degrees
//           at the rim (in any direction within `angle` when the radius is 0).
//   Box:    anywhere inside a box of `boxSize`, flying along +Z.
enum class ParticleShapeType { Point, Sphere, Cone, Box };

template <>
struct EnumNames<ParticleShapeType> {
  static constexpr const char* names[] = {"Point", "Sphere", "Cone", "Box"};
};

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1.f;
  float radiusThickness = 1.f;  // 1: the whole volume or disc; 0: only its surface or rim
  float angle = 25.f;           // cone half-angle, degrees
  glm::vec3 boxSize{1.f};
  glm::vec3 position{0.f};            // offset of the shape from the emitter
  glm::vec3 rotation{0.f};            // Euler degrees of the shape relative to the emitter
  float randomDirectionAmount = 0.f;  // 0: the shape's direction; 1: a random one

  struct Sample {
    glm::vec3 position;
    glm::vec3 direction;  // unit length
  };
  Sample sample(Random& random) const;
  void reflect(FieldIO& io);
};

}  // namespace engine
