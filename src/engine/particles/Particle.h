#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// One live particle, in its system's simulation space (see ParticleSystem::simulationSpace).
// Read and written through ParticleSystem::getParticles / setParticles; a particle whose
// remaining lifetime is 0 or less dies at the next simulation step and is not drawn. A dying
// particle's place is taken by the last one, so keep per-particle data by id, not by index.
struct Particle {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};        // units per second
  float remainingLifetime = 0.f;  // seconds
  float startLifetime = 0.f;      // seconds
  float startSize = 1.f;
  float size = 1.f;  // current: start size times the size-over-lifetime curve
  glm::vec4 startColour{1.f};
  glm::vec4 colour{1.f};  // current: start colour times the colour-over-lifetime gradient
  float rotation = 0.f;   // degrees about the view axis
  uint32_t id = 0;  // unique in its system while it lives; effects key per-particle data by it

  // 0 at birth, 1 at death.
  float normalizedAge() const {
    if (startLifetime <= 0.f) return 1.f;
    const float a = 1.f - remainingLifetime / startLifetime;
    return a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
  }
};

}  // namespace engine
