#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Engine;
class ParticleSystem;

// The enabled particle systems of one engine (an engine service). Systems join when enabled
// and leave when disabled, so gathering a frame's particles walks no hierarchy.
class ParticleRegistry {
 public:
  static ParticleRegistry& of(Engine& e);
  void add(ParticleSystem& s);
  void remove(ParticleSystem& s);
  const std::vector<ParticleSystem*>& systems() const { return systems_; }

  // World gravity that a system's gravityModifier scales.
  glm::vec3 gravity{0.f, -9.81f, 0.f};

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
